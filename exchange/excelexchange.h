// The Excel exchange of one image: a workbook with one worksheet table "Varnolix" whose rows each
// hold a tag path (column Tag) and the tag's full value text (column ValueOfTag), written and read
// through the database layer. CImiMetadata inserts the rows of one family (ExportSql,
// ExportSqlTags, exchange/excelexchange.cpp) through a prepared statement on a COdbcDatabase;
// each returns the number of rows that did not arrive (all of them for any other database).
#pragma once

#include "imilib/results.h"
#include "imilib/tagid.h"
#include "platform/result.h"
#include "platform/strings.h"

#include <vector>

namespace IMILib {
class CImiImage;
}  // namespace IMILib

// How a workbook is reached: the driver connection string, in which the first "%s" stands for the
// workbook's path, and the table that the import reads. The default is the Excel driver's.
struct ExcelWorkbookProfile
{
    CStringA connectTemplate;
    CStringA selectTable;
};

// "ODBC;Provider=MSDASQL;Driver={Microsoft Excel Driver (*.xls)};ReadOnly=false;DBQ=%s;IMEX=1"
// and "[Varnolix$]".
ExcelWorkbookProfile DefaultExcelWorkbookProfile();
// The process-wide profile of the three functions below; the default until it is set.
const ExcelWorkbookProfile& GetExcelWorkbookProfile();
void SetExcelWorkbookProfile(const ExcelWorkbookProfile& profile);

// Writes the image's whole collection into a new workbook at path. The rows go into a new file
// beside it (same extension) that this export alone makes, which takes the path's place only
// when every row was written, so a failed export leaves an existing workbook as it was. The
// workbook is replaced by the rules of platform/replacefile.h, as the exchange files are: a
// linked workbook stays a link, the one replaced keeps its owner, group and mode, and a link that
// another user planted in a shared folder, or one that leads nowhere, fails. A path that is empty
// or holds ";", "{" or "}" is refused, since it would change the connection string. An existing
// workbook that may not be replaced (read-only, or not writable by this user) is kept, and so is
// the workbook while another export writes into it. Failures are shown in a message box: S_OK, or
// E_INVALIDARG for a refused path, the code of the replacement's checks for a kept workbook, HRESULT_FROM_WIN32(ERROR_SHARING_VIOLATION) while
// another export runs, IMI_E_WORKBOOKOPEN, IMI_E_WORKBOOKTABLE, IMI_E_WORKBOOKROWS, or the code
// of the failed creation or replacement. An image without collection gives a workbook with an
// empty table.
HRESULT ExportExcelFile(IMILib::CImiImage* image, const char* path);

// The same with only the chosen tags, in the order given. A chosen tag that the image lacks gives
// a row with an empty value, and is added to the collection as an item without value.
HRESULT ExportExcelFileTags(IMILib::CImiImage* image, const char* path, std::vector<IMILib::TagId> tagIds);

// Applies the table's rows to the image's collection through the import pipeline
// (exchange/recordimport.h): the k-th row of a tag sets the k-th item of that tag, rows beyond a
// repeatable tag's items add new ones, and a further row of any other tag sets its one item
// again. Rows whose path names no tag that an import sets (File, Xmp, read-only and internal
// tags) or whose text does not parse are passed over. S_OK when the rows set an item and every
// row could be read; S_FALSE when they set none, or when rows whose two fields could not both be
// read were skipped. With nothing changed and a message shown:
// E_INVALIDARG for a refused path, IMI_E_WORKBOOKOPEN (also for a path where no file is, which
// is refused before the driver could make one), IMI_E_WORKBOOKTABLE; without a message,
// IMI_E_NOMETADATA (exchange/exchangefile.h) when the image has no collection.
HRESULT ImportExcelFile(IMILib::CImiImage* image, const char* path);
