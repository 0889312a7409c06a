// One SQL statement with named parameters, prepared once and executed many times. A select opens
// a cursor whose first row is at hand right after execQuery(); next() fetches the following ones.
// Texts travel as UTF-8; the server converts them to the database's character set.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

#include "IBObjetos/db/Column.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/db/Value.h"

namespace Firebird {
class IStatement;
class IResultSet;
class IMessageMetadata;
class IAttachment;
class ITransaction;
}  // namespace Firebird

namespace fb {

class Attachment;

enum class StatementType { Unknown, Select, SelectForUpdate, Insert, Update, Delete, Ddl, ExecProcedure, Other };

class Param {
public:
    const QString& name() const { return name_; }
    const Value& value() const { return value_; }
    void setValue(const Value& v) { value_ = v; }
    void setString(const QString& v) { value_ = Value(v); }
    void setInteger(qint64 v) { value_ = Value(v); }
    void setDouble(double v) { value_ = Value(v); }
    void setDateTime(const QDateTime& v) { value_ = Value(v); }
    void setBytes(const QByteArray& v) { value_ = Value(v); }
    void setBoolean(bool v) { value_ = Value(v); }
    void setNull() { value_ = Value(); }
    bool isNull() const { return value_.isNull(); }
    Param& operator=(const Value& v) {
        value_ = v;
        return *this;
    }

private:
    friend class Statement;
    QString name_;
    Value value_;
    std::vector<unsigned> positions_;
};

class Statement : public TransactionUser {
public:
    explicit Statement(Attachment* db = nullptr, Transaction* tr = nullptr);
    ~Statement() override;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void setDatabase(Attachment* db);
    Attachment* database() const { return db_; }
    void setTransaction(Transaction* tr);
    Transaction* transaction() const { return tr_; }

    // The text, as lines joined with line breaks. Changing it unprepares the statement.
    void setSql(const QString& sql);
    void setSql(const QStringList& lines) { setSql(lines.join('\n')); }
    void addLine(const QString& line);
    void clear() { setSql(QString()); }
    QString sql() const { return sql_; }
    QStringList lines() const;
    // Off: the text goes to the server as written (procedure bodies use ":name" themselves).
    void setParamCheck(bool on);
    bool paramCheck() const { return paramCheck_; }

    void prepare();
    bool prepared() const { return stmt_ != nullptr; }
    void unprepare();
    StatementType type();

    // Parameters by name (not case-sensitive); prepares when needed.
    Param& param(const QString& name);
    bool hasParam(const QString& name);
    int paramCount();
    Param& paramAt(int i);

    // Runs the statement; a select opens its cursor and fetches the first row.
    void execQuery();
    // The next row of an open cursor; false at the end.
    bool next();
    bool eof() const { return eof_; }
    bool open() const { return cursor_ != nullptr; }
    void close();
    int rowsAffected();
    int recordCount() const { return fetched_; }

    int fieldCount() const { return static_cast<int>(outCols_.size()); }
    const std::vector<Column>& columns() const { return outCols_; }
    int fieldIndex(const QString& name) const;  // -1 when absent
    const Value& field(int i) const;
    const Value& field(const QString& name) const;  // throws when absent
    const std::vector<Value>& row() const { return row_; }
    QString plan();

    void transactionEnding() override { close(); }
    void transactionGone() override { tr_ = nullptr; }

private:
    Transaction& useTransaction();
    void describe();
    void encodeParams();
    void decodeRow();
    void fetchNext();

    Attachment* db_ = nullptr;
    Transaction* tr_ = nullptr;
    QString sql_;
    bool paramCheck_ = true;

    Firebird::IStatement* stmt_ = nullptr;
    Firebird::IResultSet* cursor_ = nullptr;
    Firebird::IMessageMetadata* inMeta_ = nullptr;
    Firebird::IMessageMetadata* outMeta_ = nullptr;
    Firebird::IAttachment* preparedOn_ = nullptr;
    unsigned stmtType_ = 0;

    std::vector<Param> params_;
    QHash<QString, int> paramIndex_;  // upper-cased name -> params_
    std::vector<Column> inCols_;
    std::vector<unsigned char> inBuf_;

    std::vector<Column> outCols_;
    QHash<QString, int> fieldIndex_;  // upper-cased alias -> column
    std::vector<unsigned char> outBuf_;
    std::vector<Value> row_;
    bool eof_ = true;
    int fetched_ = 0;
};

}  // namespace fb
