// SPDX-License-Identifier: MIT
// The one list of quantities, in picture-button order: left to right on the button row, top to
// bottom in the "Okno" menu. Each line names the table that its own source file defines; the
// includer defines ZUMETRA_QUANTITY to say what a line becomes. No include guard: it is read
// once per use.
ZUMETRA_QUANTITY(lengthTable)
ZUMETRA_QUANTITY(areaTable)
ZUMETRA_QUANTITY(volumeTable)
ZUMETRA_QUANTITY(massTable)
ZUMETRA_QUANTITY(speedTable)
ZUMETRA_QUANTITY(temperatureTable)
ZUMETRA_QUANTITY(pressureTable)
ZUMETRA_QUANTITY(energyTable)
ZUMETRA_QUANTITY(powerTable)
ZUMETRA_QUANTITY(fuelsTable)
