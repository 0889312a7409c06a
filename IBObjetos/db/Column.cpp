/*
 * Maps a column's Firebird type code to the field type used above the database layer, and gives
 * the character width of text columns.
 */
#include "IBObjetos/db/Column.h"

#include <ibase.h>

namespace fb {

FieldType Column::fieldType() const {
    switch (sqlType) {
        case SQL_TEXT:
        case SQL_VARYING:
            return FieldType::String;
        case SQL_SHORT:
            // A negative scale means a scaled NUMERIC/DECIMAL (NUMERIC(15,2) comes as INT64 with
            // scale -2), so it is reported as Float.
            return scale < 0 ? FieldType::Float : FieldType::SmallInt;
        case SQL_LONG:
            return scale < 0 ? FieldType::Float : FieldType::Integer;
        case SQL_INT64:
            return scale < 0 ? FieldType::Float : FieldType::BigInt;
        case SQL_FLOAT:
        case SQL_DOUBLE:
        case SQL_D_FLOAT:
            return FieldType::Float;
        case SQL_TIMESTAMP:
            return FieldType::DateTime;
        case SQL_TYPE_DATE:
            return FieldType::Date;
        case SQL_TYPE_TIME:
            return FieldType::Time;
        case SQL_BLOB:
            // Blob subtype 1 is text, so it becomes Memo; any other subtype is binary.
            return subType == 1 ? FieldType::Memo : FieldType::Blob;
        case SQL_BOOLEAN:
            return FieldType::Boolean;
        default:
            return FieldType::Unknown;
    }
}

int Column::size() const {
    // Non-text columns report 0. For a text column under the UTF8 set, a length of 40 gives 10
    // characters.
    if (sqlType != SQL_TEXT && sqlType != SQL_VARYING) return 0;
    // The message holds bytes; UTF8 takes up to four per character.
    return charSet == 4 ? static_cast<int>(length / 4) : static_cast<int>(length);
}

}  // namespace fb
