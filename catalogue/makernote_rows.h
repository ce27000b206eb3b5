// Rows of the maker-note groups 12 to 50, one array per group that has rows, defined in
// catalogue/tables_mn_<maker>.cpp. The groups MinoltaOldCS, Nikon Preview, Olympus2MN and
// OlympusFe2MN to OlympusFe9MN have none. Every maker-note row has flags 0, min 0 and max 0.
#pragma once

#include "catalogue/rows.h"

#include <cstddef>

namespace catalogue {

// The bounds below are the groups' row counts; a definition with fewer rows would be padded
// with empty rows, which this check rejects at compile time.
template <std::size_t N>
constexpr bool AllRowsNamed(const TagRow (&rows)[N])
{
    for (const TagRow& row : rows) {
        if (row.name == nullptr)
            return false;
    }
    return true;
}

// Canon
extern const TagRow kCanonMNRows[27];
extern const TagRow kCanonCSRows[42];
extern const TagRow kCanonSIRows[26];
extern const TagRow kCanonCFRows[15];
extern const TagRow kCanonPIRows[6];
extern const TagRow kCanonPaIRows[2];

// Fujifilm
extern const TagRow kFujifilmMNRows[30];

// Minolta
extern const TagRow kMinoltaMNRows[18];
extern const TagRow kMinolta5DCSRows[26];
extern const TagRow kMinolta7DCSRows[24];
extern const TagRow kMinoltaNewCSRows[50];

// Nikon
extern const TagRow kNikon1MNRows[16];
extern const TagRow kNikon2MNRows[12];
extern const TagRow kNikon3MNRows[86];

// Olympus
extern const TagRow kOlympusMNRows[86];
extern const TagRow kOlympusCsMNRows[42];
extern const TagRow kOlympusEqMNRows[23];
extern const TagRow kOlympusRdMNRows[14];
extern const TagRow kOlimpusRd2MNRows[23];
extern const TagRow kOlympusIpMNRows[48];
extern const TagRow kOlympusFiMNRows[19];
extern const TagRow kOlympusFe1MNRows[1];
extern const TagRow kOlympusRiMNRows[36];

// Panasonic
extern const TagRow kPanasonicMNRows[50];
extern const TagRow kPanasonicRawMNRows[23];

// Pentax
extern const TagRow kPentaxMNRows[73];

// Sigma
extern const TagRow kSigmaMNRows[12];

// Sony
extern const TagRow kSonyMNRows[9];

}  // namespace catalogue
