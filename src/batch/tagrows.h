#pragma once
// The rows of the tag table, the order in which substitution replaces the tags ($MM/DD/YY$ first,
// $TAG50$ last), their names and the row of a name. Internal to the tag substitution
// (tagsubstitution.h, tagcascade.h).

#include <QChar>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace tess::tagsubst {

constexpr int kRowCount = 96;
constexpr int kMaxNameLength = 16; // "FILECOUNTINQUEUE"

// Row numbers of the table (1-based), in the order of replacement.
enum Row {
    RowMMDDYY = 1,
    RowDDMMYY,
    RowYYMMDD,
    RowDate,
    RowYYYY,
    RowYY,
    RowMM,
    RowMM1,
    RowMM2,
    RowMM3,
    RowDD,
    RowTime12,
    RowTime24,
    RowCounter,
    RowFileCount,
    RowTslPath,
    RowUser,
    RowComputer,
    RowFilename,
    RowFilenamePrev,
    RowFilenameNext,
    RowFilepath,
    RowFilepath1,                      // 23 … 31: $FILEPATH-1$ … $FILEPATH-9$
    RowFiledrive = RowFilepath1 + 9,   // 32
    RowFiledrive1,                     // 33 … 41: $FILEDRIVE+1$ … $FILEDRIVE+9$
    RowFirstChars = RowFiledrive1 + 9, // 42
    RowLastChars,
    RowSheet,
    RowSheetPrev,
    RowSheetNext,
    RowTag1, // 47 … 96: $TAG1$ … $TAG50$
};
static_assert(RowTag1 == 47 && RowTag1 + 49 == kRowCount);

// The names of the rows without their "$", in row order: "MM/DD/YY" is row 1.
const QStringList &bareNames();

// The row of a tag name given in parts (total characters in all), compared ignoring case as every
// case-blind comparison of the program does (by case folding: the long s and the Kelvin sign fold to
// ASCII letters of the names too); 0 when no tag has the name.
int rowOf(const QChar *const *parts, const qsizetype *lengths, int partCount, qsizetype total);
// The same for a name in one piece.
int rowOfView(QStringView name);

// False for a character that no tag name holds, compared as the names are (case folded, ASCII letters,
// digits and "/", "-", "+", "_").
bool mayBeInName(QChar ch);
// True when the run holds a character no tag name holds.
bool spellsNoName(QStringView run);

} // namespace tess::tagsubst
