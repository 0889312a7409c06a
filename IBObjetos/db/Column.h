// What the server says of a column of a result or a parameter of a statement.
#pragma once

#include <QString>

namespace fb {

enum class FieldType { Unknown, String, SmallInt, Integer, BigInt, Float, Date, Time, DateTime, Memo, Blob, Boolean };

struct Column {
    QString name;      // the column's own name
    QString alias;     // the name in the result ("AS" alias or the column's name)
    QString relation;  // the table it comes from, when it is a plain column
    unsigned sqlType = 0;  // Firebird's type code, without the null flag
    int subType = 0;
    int scale = 0;
    unsigned length = 0;   // bytes in the message
    unsigned charSet = 0;
    bool nullable = true;
    unsigned offset = 0;      // where the value and its null flag sit in the message buffer
    unsigned nullOffset = 0;

    FieldType fieldType() const;
    int size() const;  // characters of a text column
};

}  // namespace fb
