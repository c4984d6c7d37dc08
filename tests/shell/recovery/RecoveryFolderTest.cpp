// SPDX-License-Identifier: MIT
// The recovery folder is this user's alone at every use, the folder checked is the folder used,
// every file in it is private, and what a killed write left there goes once its owner is gone,
// never anyone else's file.
#include "shell/recovery/RecoveryFolder.h"

#include "shell/platform/PrivateFolder.h"
#include "shell/recovery/LogRecovery.h"
#include "shell/recovery/RecoveryFile.h"
#include "support/ShellTestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using zumetra::PrivateFolder;
using zumetra::RecoveryFolder;
using zumetra::UserMessages;
using zumetra::testing::LogWindow;

namespace {

// Not this user: only root can give a file away.
constexpr uid_t otherUser = 12345;

// lstat looks at a link itself and not at its target. The mask keeps the setuid, setgid and sticky
// bits next to the permissions. A name that cannot be looked up gives 0, which matches none of the
// modes the tests expect.
mode_t modeOf(const QString& name) {
    struct stat status {};
    if (::lstat(QFile::encodeName(name).constData(), &status) != 0)
        return 0;
    return status.st_mode & 07777;
}

// lchown changes the owner of a link and not of what it points to, which the row with another
// user's link relies on. Callers must use the result: it is false for an ordinary user.
bool giveAway(const QString& name) {
    return ::lchown(QFile::encodeName(name).constData(), otherUser, otherUser) == 0;
}

// The chmod is needed because the umask trims the mode of a new folder: 0777 under a umask of 022
// would come out as 0755. It reaches the last folder only; parents made on the way keep their
// default mode.
bool makeFolder(const QString& folder, mode_t mode) {
    return QDir().mkpath(folder) && ::chmod(QFile::encodeName(folder).constData(), mode) == 0;
}

// Makes the folder if it is missing, and unwraps the result unchecked, so it is for folders that
// are expected to pass.
PrivateFolder opened(const QString& folder) {
    return PrivateFolder::open(folder, PrivateFolder::Creation::IfMissing).value();
}

// A snapshot of the text alone: no file name, no stamp and a change time of 0.
QByteArray copyOf(const QString& text) {
    return zumetra::encodeRecovery({text, {}, {}, 0});
}

// The text of the one copy in `folder`, read without a check that would mend the folder.
QString onlyCopyText(const QString& folder) {
    // The pattern leaves out locks, which end in ".lock", and temporary files, whose names start
    // with a dot and are hidden.
    const QStringList copies = QDir(folder).entryList({QStringLiteral("*.recovery")}, QDir::Files);
    // None, several or an unreadable copy give an empty text, so a caller that polls takes it as
    // "not yet" and tries again.
    if (copies.size() != 1)
        return {};
    const std::optional<zumetra::LogSnapshot> snapshot =
        zumetra::decodeRecovery(zumetra::testing::readBytes(QDir(folder).filePath(copies.first())));
    return snapshot ? snapshot->text : QString();
}

// Every name under `base` with its mode and bytes: what a refused folder must leave as it was.
QStringList treeOf(const QString& base) {
    QStringList tree;
    // Hidden takes in temporary files, and System takes in links that lead nowhere. Links to
    // folders are listed but not entered.
    QDirIterator it(base, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString name = it.next();
        tree << QStringLiteral("%1 %2 %3")
                    .arg(name, QString::number(modeOf(name), 8),
                         QString::fromLatin1(zumetra::testing::readBytes(name).toHex()));
    }
    // The iterator gives names in no fixed order, so two listings can be compared only once
    // sorted.
    tree.sort();
    return tree;
}

// A copy's name as an instance gives it.
QString copyName() {
    // The shape matters, as files are recognised by it: a number, a dash, a UUID and the ending.
    // Names such as "notes.recovery.lock" in the tests below differ from it and have to stay. The
    // random UUID keeps names from two calls apart.
    return QStringLiteral("4242-") + QUuid::createUuid().toString(QUuid::WithoutBraces) +
           QStringLiteral(".recovery");
}

// The folder a test uses, and where what an instance left would be seen (empty: nowhere).
struct Layout {
    // Empty if the layout could not be made, and refused() then skips the row.
    QString folder;
    QString seen;
};

// The number of a process that has ended.
qint64 goneProcess() {
    // Starts a short program and lets it end. A result of 0 means it could not be started, so
    // callers check for more than 0.
    QProcess process;
    process.start(QStringLiteral("true"), {});
    if (!process.waitForStarted())
        return 0;
    // Read while the process is still known to QProcess, since its number is 0 once it has
    // finished.
    const qint64 pid = process.processId();
    // Waiting also collects the ended child. Until then its number would still count as taken, and
    // the process would look alive.
    process.waitForFinished();
    return pid;
}

// The window is the base class so that its log and messages exist before the recovery gets
// pointers to them, and are still there while it is destroyed.
struct RecoveredLog : LogWindow {
    // The waits of 4 * 100 ms in the tests are four times the interval given here; change them
    // together.
    explicit RecoveredLog(const QString& folder)
        : recovery(&log, &messages, folder, std::chrono::milliseconds(100)) {}
    zumetra::LogRecovery recovery;
};

} // namespace

// Some tests call PrivateFolder or RecoveryFolder directly, others go through LogRecovery as a
// window does. What needs a file of another user works only as root: such rows are skipped
// otherwise, and ownerlessTemporariesRemoved leaves that one file out.
class RecoveryFolderTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test and each data row, so no row sees what another left. It only names
    // folder_; a test that needs the folder makes it, with the mode it wants.
    void init() {
        base_ = std::make_unique<QTemporaryDir>();
        QVERIFY(base_->isValid());
        folder_ = base_->filePath(QStringLiteral("zumetra"));
    }

    void madePrivate_data() {
        // Each function prepares a layout under the given base and returns the path to open, or an
        // empty one if the preparation failed.
        QTest::addColumn<std::function<QString(const QString&)>>("make");
        // Nothing is made here, so opening has to create the parents as well as the folder.
        QTest::newRow("missing, with its parents") << std::function(
            [](const QString& base) { return base + QStringLiteral("/state/deep/zumetra"); });
        // Covers modes that are too open and 0700, which is already right and must be accepted as
        // it is.
        for (const mode_t mode : {0777, 0755, 0711, 0700}) {
            // The mode is captured by value because the function runs later, in madePrivate, when
            // the loop is long over.
            QTest::addRow("mine, %o", mode) << std::function([mode](const QString& base) {
                const QString folder = base + QStringLiteral("/zumetra");
                return makeFolder(folder, mode) ? folder : QString();
            });
        }
        // Where everyone may write, the sticky bit keeps each user to their own names.
        QTest::newRow("in a shared folder with the sticky bit")
            << std::function([](const QString& base) {
                   const QString shared = base + QStringLiteral("/shared");
                   return makeFolder(shared, 01777) ? shared + QStringLiteral("/zumetra")
                                                    : QString();
               });
        // A link higher up is followed as long as it and what it leads to belong to this user. As
        // the last name of the path a link is refused, which a row of refused_data shows.
        QTest::newRow("a parent is a link of mine") << std::function([](const QString& base) {
            return makeFolder(base + QStringLiteral("/real/state"), 0700) &&
                           QFile::link(base + QStringLiteral("/real"),
                                       base + QStringLiteral("/link"))
                       ? base + QStringLiteral("/link/state/zumetra")
                       : QString();
        });
        // The last part of the path is then "." and not the folder's own name, and the folder must
        // still go from 0755 to 0700.
        QTest::newRow("named with a last \".\"") << std::function([](const QString& base) {
            const QString folder = base + QStringLiteral("/zumetra");
            return makeFolder(folder, 0755) ? folder + QStringLiteral("/.") : QString();
        });
    }
    void madePrivate() {
        QFETCH(std::function<QString(const QString&)>, make);
        const QString folder = make(base_->path());
        QVERIFY(!folder.isEmpty());
        QVERIFY(PrivateFolder::open(folder, PrivateFolder::Creation::IfMissing).ok());
        QCOMPARE(modeOf(folder), mode_t{0700});
    }

    // Neither read, written to nor changed, from the start on, and the status bar's line says
    // why; "%1" in the reason stands for the test's folder.
    void refused_data() {
        // Each function returns the folder to use and the place to plant leftovers, or an empty
        // Layout if a step failed, as giving a file away does without root.
        QTest::addColumn<std::function<Layout(const QString&)>>("make");
        QTest::addColumn<QString>("reason");
        QTest::newRow("another user's") << std::function([](const QString& base) {
            const QString folder = base + QStringLiteral("/zumetra");
            return makeFolder(folder, 0777) && giveAway(folder) ? Layout{folder, folder} : Layout{};
        }) << QStringLiteral("Patrí inému používateľovi");
        // The folder behind the link belongs to this user, so the link as the last name is what
        // gets it refused. The leftovers go to the real folder, where following the link would
        // find them.
        QTest::newRow("a symbolic link to a folder of mine")
            << std::function([](const QString& base) {
                   const QString folder = base + QStringLiteral("/zumetra");
                   const QString real = folder + QStringLiteral("-real");
                   return makeFolder(real, 0777) && QFile::link(real, folder) ? Layout{folder, real}
                                                                              : Layout{};
               })
            << QStringLiteral("Not a directory");
        // Without the sticky bit, anyone who may write to the parent can rename or replace the
        // folder in it. The row of madePrivate_data with mode 01777 differs by that bit alone and
        // passes. The folder does not exist yet, so there is nowhere to plant leftovers, and it
        // must not be created either.
        QTest::newRow("a parent another user can write") << std::function([](const QString& base) {
            const QString shared = base + QStringLiteral("/shared");
            return makeFolder(shared, 0777) ? Layout{shared + QStringLiteral("/zumetra"), {}}
                                            : Layout{};
        }) << QStringLiteral("Do %1/shared môže zapisovať iný používateľ");
        // The link belongs to this user but its target does not, and the reason names the target,
        // so the check follows the link to where it leads.
        QTest::newRow("a parent is a link into another user's folder")
            << std::function([](const QString& base) {
                   const QString other = base + QStringLiteral("/other");
                   return makeFolder(other, 0777) && giveAway(other) &&
                                  QFile::link(other, base + QStringLiteral("/state"))
                              ? Layout{base + QStringLiteral("/state/zumetra"), {}}
                              : Layout{};
               })
            << QStringLiteral("%1/other patrí inému používateľovi");
        // In a shared folder with the sticky bit, another user may place a link.
        QTest::newRow("a link of another user on the way")
            << std::function([](const QString& base) {
                   // The target "mine" is private and belongs to this user; the owner of the link
                   // alone decides here, since that user could point it elsewhere at any time.
                   const QString link = base + QStringLiteral("/shared/state");
                   return makeFolder(base + QStringLiteral("/shared"), 01777) &&
                                  makeFolder(base + QStringLiteral("/mine"), 0700) &&
                                  QFile::link(base + QStringLiteral("/mine"), link) &&
                                  giveAway(link)
                              ? Layout{link + QStringLiteral("/zumetra"), {}}
                              : Layout{};
               })
            << QStringLiteral("%1/shared/state je odkaz iného používateľa");
    }
    void refused() {
        QFETCH(std::function<Layout(const QString&)>, make);
        QFETCH(QString, reason);
        const Layout layout = make(base_->path());
        if (layout.folder.isEmpty())
            QSKIP("only root can make a file of another user");
        reason = reason.arg(base_->path());
        // What a killed instance would have left there: a copy and a temporary file.
        if (!layout.seen.isEmpty()) {
            // The copy is a good one, so it would lead to a question if the folder were read. The
            // temporary file has the form a leftover has and would be cleaned up if the folder
            // were touched.
            const QString copy = copyName();
            QVERIFY(zumetra::testing::writeBytes(QDir(layout.seen).filePath(copy),
                                                 copyOf(QStringLiteral("cudzie\n"))));
            QVERIFY(zumetra::testing::writeBytes(
                QDir(layout.seen).filePath(QLatin1Char('.') + copy + QStringLiteral(".Ab3xYz")),
                "half"));
        }
        // Taken after the leftovers are planted and before the recovery exists, so a change made
        // as early as its constructor would show.
        const QStringList before = treeOf(base_->path());

        RecoveredLog w(layout.folder);
        QSignalSpy failures(&w.recovery, &zumetra::LogRecovery::failed);
        // Must be announced before the warning comes. Qt Test also fails the test if the announced
        // message never appears, so this checks the warning's text as well.
        QTest::ignoreMessage(
            QtWarningMsg,
            qPrintable(QStringLiteral("no recovery copy in %1: %2").arg(layout.folder, reason)));
        // An answer is ready in case a question comes, but the next check demands that none does.
        w.messages.recoverAnswers = {UserMessages::Answer::No};
        w.recovery.offerOrphans();
        QVERIFY(w.messages.recoveryQuestions.isEmpty());
        QCOMPARE(failures.size(), 1);
        QCOMPARE(failures.first().first().toString(),
                 QStringLiteral("Neuložené výsledky sa nedajú zálohovať do %1: %2")
                     .arg(layout.folder, reason));
        // Typing gives the log something to back up. After four intervals there must be neither a
        // copy nor a second report: the failure is told once.
        QTest::keyClicks(&w.memo, "x");
        QTest::qWait(4 * 100);
        QCOMPARE(failures.size(), 1);
        QCOMPARE(treeOf(base_->path()), before);
    }

    // After the check, the folder's name may be pointed elsewhere: the folder checked is still
    // the one written to, read and cleaned.
    void heldFolderIsTheOneUsed() {
        // The folder is made and opened here, and everything below goes through this object while
        // the name it was opened by changes its meaning.
        const PrivateFolder folder = opened(folder_);
        const QString moved = folder_ + QStringLiteral("-moved");
        const QString elsewhere = base_->filePath(QStringLiteral("elsewhere"));
        QVERIFY(makeFolder(elsewhere, 0777));
        QVERIFY(zumetra::testing::writeBytes(elsewhere + QStringLiteral("/b.recovery"), "theirs"));
        // From here on folder_ is a link to "elsewhere", which is open to everyone, and the folder
        // that was checked is found under the "-moved" name. Code that used the path again would
        // end up in the wrong one.
        QVERIFY(QDir().rename(folder_, moved));
        QVERIFY(QFile::link(elsewhere, folder_));

        QVERIFY(folder.replace(QStringLiteral("a.recovery"), "mine").ok());
        // The last argument is the size the file must have before the append: "mine" is 4 bytes.
        QVERIFY(folder.append(QStringLiteral("a.recovery"), "+more", 4).ok());
        // Not as the last write left it, or not there at all: nothing is added.
        const auto stale = folder.append(QStringLiteral("a.recovery"), "+again", 4);
        QVERIFY(!stale.ok() && stale.error().changedMeanwhile);
        // The 6 is the true size of "theirs", so the append would go through if the name were
        // looked up in "elsewhere".
        QVERIFY(!folder.append(QStringLiteral("b.recovery"), "+mine", 6).ok());
        // Now the held folder itself contains a link to the other file, again with the matching
        // size; an append must not go through it.
        QVERIFY(QFile::link(elsewhere + QStringLiteral("/b.recovery"),
                            moved + QStringLiteral("/link.recovery")));
        QVERIFY(!folder.append(QStringLiteral("link.recovery"), "+mine", 6).ok());
        // Removes the link and not its target, as the comparison after it shows.
        QVERIFY(folder.remove(QStringLiteral("link.recovery")).ok());
        QCOMPARE(zumetra::testing::readBytes(elsewhere + QStringLiteral("/b.recovery")),
                 QByteArray("theirs"));
        QCOMPARE(zumetra::testing::readBytes(moved + QStringLiteral("/a.recovery")),
                 QByteArray("mine+more"));
        const auto read = folder.read(QStringLiteral("a.recovery"), 100);
        QVERIFY(read.ok() && read.value().bytes);
        QCOMPARE(*read.value().bytes, QByteArray("mine+more"));
        // The held folder has no such file; the one in "elsewhere" must not be taken for it.
        QVERIFY(!folder.remove(QStringLiteral("b.recovery")).ok());
        {
            // The lock lives in this block only. Its file is in the moved folder while it is held
            // and gone once the block ends, which the check after the block relies on.
            const auto lock = folder.lock(QStringLiteral("a.recovery.lock"));
            QVERIFY(lock.ok() && lock.value());
            QVERIFY(QFile::exists(moved + QStringLiteral("/a.recovery.lock")));
        }
        QVERIFY(!QFile::exists(moved + QStringLiteral("/a.recovery.lock")));
        const auto entries = folder.entries();
        QVERIFY(entries.ok());
        // The link was removed and the lock released, so the one file written is left.
        QCOMPARE(entries.value().size(), std::size_t{1});
        QCOMPARE(entries.value().front().name, QStringLiteral("a.recovery"));
        QVERIFY(folder.remove(QStringLiteral("a.recovery")).ok());
        QCOMPARE(QDir(moved).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList());
        QCOMPARE(QDir(elsewhere).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("b.recovery")});
    }

    // A copy taken back is this instance's; the folder is still checked at each later write.
    void takenBackCopyWritesCheckTheFolder() {
        // Starts as the next run after a kill: a private folder with one copy in it, and nobody
        // holding it.
        QVERIFY(makeFolder(folder_, 0700));
        QVERIFY(zumetra::testing::writeBytes(QDir(folder_).filePath(copyName()),
                                             copyOf(QStringLiteral("späť\n"))));
        RecoveredLog w(folder_);
        QSignalSpy failures(&w.recovery, &zumetra::LogRecovery::failed);
        // The answer has to be in place before offerOrphans asks.
        w.messages.recoverAnswers = {UserMessages::Answer::Yes};
        w.recovery.offerOrphans();
        QCOMPARE(w.log.text(), QStringLiteral("späť\n"));

        // Loosened meanwhile: private again before the copy goes in.
        QVERIFY(::chmod(QFile::encodeName(folder_).constData(), 0777) == 0);
        QTest::keyClicks(&w.memo, "a");
        // The write comes after a delay, so this polls. Reading the copy does not touch the
        // folder's mode, so the 0700 checked next was set by the write.
        QTRY_VERIFY(onlyCopyText(folder_).contains(QLatin1Char('a')));
        QCOMPARE(modeOf(folder_), mode_t{0700});

        // Pointed elsewhere: nothing goes there, and the user is told why.
        const QString elsewhere = base_->filePath(QStringLiteral("elsewhere"));
        QVERIFY(makeFolder(elsewhere, 0777));
        // Same name, different folder: a check made only when the copy was taken back would miss
        // this.
        QVERIFY(QDir().rename(folder_, folder_ + QStringLiteral("-moved")));
        QVERIFY(QFile::link(elsewhere, folder_));
        QTest::ignoreMessage(
            QtWarningMsg,
            qPrintable(QStringLiteral("no recovery copy in %1: Not a directory").arg(folder_)));
        QTest::keyClicks(&w.memo, "b");
        QTRY_COMPARE(failures.size(), 1);
        // A further change leads to another attempt, but the count must stay at 1.
        QTest::keyClicks(&w.memo, "c");
        QTest::qWait(4 * 100);
        QCOMPARE(failures.size(), 1);
        QCOMPARE(QDir(elsewhere).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList());
    }

    // The removal of a copy taken back is a use of its own: pointed elsewhere, the folder's
    // name leads to nothing that is removed.
    void takenBackCopyRemovalChecksTheFolder() {
        QVERIFY(makeFolder(folder_, 0700));
        const QString copy = copyName();
        QVERIFY(zumetra::testing::writeBytes(QDir(folder_).filePath(copy),
                                             copyOf(QStringLiteral("späť\n"))));
        RecoveredLog w(folder_);
        w.messages.recoverAnswers = {UserMessages::Answer::Yes};
        w.recovery.offerOrphans();
        QCOMPARE(w.log.text(), QStringLiteral("späť\n"));

        const QString elsewhere = base_->filePath(QStringLiteral("elsewhere"));
        QVERIFY(makeFolder(elsewhere, 0777));
        // Planted under the very names of the copy and of a temporary file of it, so a removal
        // that went by the folder's path would hit them.
        const QStringList theirs{copy, QLatin1Char('.') + copy + QStringLiteral(".Ab3xYz")};
        for (const QString& name : theirs)
            QVERIFY(zumetra::testing::writeBytes(QDir(elsewhere).filePath(name), "theirs"));
        QVERIFY(QDir().rename(folder_, folder_ + QStringLiteral("-moved")));
        QVERIFY(QFile::link(elsewhere, folder_));
        w.recovery.discard();
        // Waits for the removal.
        w.recovery.writeNow();
        QStringList left = QDir(elsewhere).entryList(QDir::Files | QDir::Hidden);
        left.sort();
        // Sorted, the temporary file comes first, because "." stands before the digit 4 that the
        // copy's name starts with.
        QCOMPARE(left, QStringList({theirs[1], theirs[0]}));
    }

    // An older instance's lock has the modes of the user's new files.
    void takenOverLockIsPrivate() {
        QVERIFY(makeFolder(folder_, 0700));
        const QString copy = QDir(folder_).filePath(copyName());
        QVERIFY(zumetra::testing::writeBytes(copy, copyOf(QStringLiteral("a"))));
        const QString lock = copy + QStringLiteral(".lock");
        const qint64 gone = goneProcess();
        QVERIFY(gone > 0);
        // Three lines: the owner's process number, the program and the host. The host is this
        // machine, as a process number can be looked up only where it was given.
        QVERIFY(zumetra::testing::writeBytes(lock, QByteArray::number(gone) + "\nzumetra\n" +
                                                       QSysInfo::machineHostName().toUtf8() +
                                                       "\n"));
        // Set outright, so that the test does not depend on the umask it runs under.
        QVERIFY(::chmod(QFile::encodeName(lock).constData(), 0644) == 0);

        // The claimed copies stay in scope while the mode is read. A lock that had vanished would
        // give a mode of 0 and fail the comparison.
        const std::vector<zumetra::HeldRecoveryFile> orphans =
            RecoveryFolder(folder_).claimOrphans();
        QCOMPARE(orphans.size(), std::size_t{1});
        QCOMPARE(modeOf(lock), mode_t{0600});
    }

    // A kill between a copy's write and its rename leaves the temporary file; the next start
    // removes it once its owner is gone, and only then.
    void ownerlessTemporariesRemoved() {
        QVERIFY(makeFolder(folder_, 0700));
        const QDir folder(folder_);
        const auto leave = [&](const QString& name) {
            return zumetra::testing::writeBytes(folder.filePath(name), "half a copy");
        };
        // A temporary file is a dot, the copy's name, another dot and six characters. This one has
        // no copy and no lock beside it, so it has no owner and must go.
        const QString gone = QLatin1Char('.') + copyName() + QStringLiteral(".Ab3xYz");
        // This copy is offered and taken back. The temporary file beside it goes, while the copy
        // stays.
        const QString answered = copyName();
        const QString answeredTemporary = QLatin1Char('.') + answered + QStringLiteral(".q9Q9q9");
        // No copy is written under this name; only the lock taken below shows that its owner is
        // alive.
        const QString live = copyName();
        const QString liveTemporary = QLatin1Char('.') + live + QStringLiteral(".LiVe00");
        // Each misses the form at one point: no copy's name in it, no UUID, eight characters at
        // the end where six belong, and no leading dot.
        const QStringList notOurs{QStringLiteral(".notes.txt.ABCDEF"),
                                  QStringLiteral(".1-old.recovery.ABCDEF"),
                                  QLatin1Char('.') + copyName() + QStringLiteral(".toolong7"),
                                  copyName() + QStringLiteral(".ABCDEF")};
        QVERIFY(leave(gone));
        QVERIFY(zumetra::testing::writeBytes(folder.filePath(answered),
                                             copyOf(QStringLiteral("späť\n"))));
        QVERIFY(leave(answeredTemporary));
        QVERIFY(leave(liveTemporary));
        for (const QString& name : notOurs)
            QVERIFY(leave(name));
        // The copy taken back is still held when the folder is listed, so its lock is expected
        // next to it.
        QStringList kept = notOurs;
        kept << liveTemporary << live + QStringLiteral(".lock") << answered
             << answered + QStringLiteral(".lock");
        const QString foreign = QLatin1Char('.') + copyName() + QStringLiteral(".f0f0f0");
        QVERIFY(leave(foreign));
        // As root the file now belongs to another user and must stay. Otherwise it is an ordinary
        // leftover of this user that would be removed anyway, so it is taken out and not counted.
        if (giveAway(folder.filePath(foreign)))
            kept << foreign;
        else
            QFile::remove(folder.filePath(foreign));
        // The name has the right form but it is a link, and a link is left alone.
        const QString linked = QLatin1Char('.') + copyName() + QStringLiteral(".l1l1l1");
        QVERIFY(QFile::link(folder.filePath(QStringLiteral(".notes.txt.ABCDEF")),
                            folder.filePath(linked)));
        kept << linked;
        // Held until the test ends; released earlier, the live temporary file would lose its owner
        // and be removed.
        const auto owner = opened(folder_).lock(live + QStringLiteral(".lock"));
        QVERIFY(owner.ok() && owner.value());

        RecoveredLog w(folder_);
        w.messages.recoverAnswers = {UserMessages::Answer::Yes};
        w.recovery.offerOrphans();
        // One question, for the one copy; temporary files on their own ask nothing.
        QCOMPARE(w.messages.recoveryQuestions.size(), 1);
        QCOMPARE(w.log.text(), QStringLiteral("späť\n"));
        QStringList left =
            folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        left.sort();
        kept.sort();
        QCOMPARE(left, kept);
    }

    // An instance killed while it had no copy leaves its lock alone; the next start removes
    // it once its owner is gone, and never a live one's or a lock that is not ours by name.
    void ownerlessLocksRemoved() {
        QVERIFY(makeFolder(folder_, 0700));
        const QDir folder(folder_);
        const qint64 gone = goneProcess();
        QVERIFY(gone > 0);
        // Written into both planted locks, so both have an owner that is gone and the name alone
        // decides between them.
        const QByteArray goneOwner =
            QByteArray::number(gone) + "\nzumetra\n" + QSysInfo::machineHostName().toUtf8() + "\n";
        const QString left = copyName() + QStringLiteral(".lock");
        const QString notOurs = QStringLiteral("notes.recovery.lock");
        QVERIFY(zumetra::testing::writeBytes(folder.filePath(left), goneOwner));
        QVERIFY(zumetra::testing::writeBytes(folder.filePath(notOurs), goneOwner));
        const QString live = copyName() + QStringLiteral(".lock");
        // Held by this test to the end, so its owner is alive although there is no copy beside it.
        const auto owner = opened(folder_).lock(live);
        QVERIFY(owner.ok() && owner.value());

        RecoveredLog w(folder_);
        w.recovery.offerOrphans();
        QVERIFY(w.messages.recoveryQuestions.isEmpty());
        QStringList kept =
            folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        kept.sort();
        // The lock called left is missing here, since it is the one that has to go.
        QStringList expected{notOurs, live};
        expected.sort();
        QCOMPARE(kept, expected);
    }

    // A copy goes with whatever its killed writes left, and nothing of another copy's.
    void removalTakesTheCopysTemporaries() {
        QVERIFY(makeFolder(folder_, 0700));
        const QDir folder(folder_);
        const QString copy = copyName();
        const QString other = copyName();
        // Two temporary files of the same copy, because several writes may have been killed. The
        // other copy's temporary file has the same six characters at its end, so a match on the
        // ending alone would take it too.
        for (const QString& name : {copy, QLatin1Char('.') + copy + QStringLiteral(".aB1cD2"),
                                    QLatin1Char('.') + copy + QStringLiteral(".zzzzzz"), other,
                                    QLatin1Char('.') + other + QStringLiteral(".aB1cD2")})
            QVERIFY(zumetra::testing::writeBytes(folder.filePath(name), "x"));
        RecoveryFolder(folder_).remove(copy);
        QStringList left = folder.entryList(QDir::Files | QDir::Hidden);
        left.sort();
        QStringList kept{other, QLatin1Char('.') + other + QStringLiteral(".aB1cD2")};
        kept.sort();
        QCOMPARE(left, kept);
    }

private:
    // A pointer, so that init can put a new folder in its place; the old one is then deleted with
    // its contents, including folders a test has renamed inside it.
    std::unique_ptr<QTemporaryDir> base_;
    QString folder_;
};

// Creates the application object that the window and the typed keys need before it runs the tests.
QTEST_MAIN(RecoveryFolderTest)
#include "RecoveryFolderTest.moc"
