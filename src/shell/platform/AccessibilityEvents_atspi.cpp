// SPDX-License-Identifier: MIT
// The AT-SPI side of the screen reader's events.
#include "shell/platform/AccessibilityEvents.h"

#include <QAccessible>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QString>
#include <QVariant>

namespace zumetra {
namespace {

// The names under which Qt's accessibility bridge puts our widgets on the AT-SPI bus.
const QString bridgeConnection = QStringLiteral("a11y");
const QString objectPathPrefix = QStringLiteral("/org/a11y/atspi/accessible/");
const QString applicationPath = QStringLiteral("/org/a11y/atspi/accessible/root");

// The application that sends an AT-SPI event: its bus name and its root object.
struct EventSender {
    QString busName;
    QDBusObjectPath root;
};

QDBusArgument& operator<<(QDBusArgument& argument, const EventSender& sender) {
    argument.beginStructure();
    argument << sender.busName << sender.root;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, EventSender& sender) {
    argument.beginStructure();
    argument >> sender.busName >> sender.root;
    argument.endStructure();
    return argument;
}

} // namespace
} // namespace zumetra

Q_DECLARE_METATYPE(zumetra::EventSender)

namespace zumetra {

// Qt 6.4 has no announcement, and the property changes it reports carry the object where the
// new text belongs, so Orca cannot speak them. Orca speaks the text of a description change of
// the focused control; that is the event we send, on the bridge's own connection, so that it
// comes from our application and names the control the bridge gave the screen reader.
void announceAbout(QAccessibleInterface* focused, const QString& text) {
    QDBusConnection bus(bridgeConnection);
    if (!bus.isConnected())
        return;
    static const QMetaType senderType = qDBusRegisterMetaType<EventSender>();
    Q_UNUSED(senderType);

    const QString path = objectPathPrefix + QString::number(QAccessible::uniqueId(focused));
    QDBusMessage event = QDBusMessage::createSignal(
        path, QStringLiteral("org.a11y.atspi.Event.Object"), QStringLiteral("PropertyChange"));
    event << QStringLiteral("accessible-description") << 0 << 0
          << QVariant::fromValue(QDBusVariant(text))
          << QVariant::fromValue(EventSender{bus.baseService(), QDBusObjectPath(applicationPath)});
    bus.send(event);
}

} // namespace zumetra
