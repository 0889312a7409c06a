// A buffered dataset over a select statement: rows are fetched as the cursor moves and kept in
// memory; the current row can be edited, inserted, posted, cancelled and deleted through the
// insert, modify and delete statements given (or generated from the table's primary key).
// Parameters of those statements are the field names (":Codigo") and, for the value the field had
// when it was read, "Old_" plus the name (":Old_Codigo").
//
// Like the platform's datasets, a dataset closes when its transaction ends for good (commit or
// rollback); the retaining forms keep it open.
//
// Platform habits kept on purpose, because the forms rely on them:
// - recordCount() counts the rows fetched so far; last() fetches them all.
// - afterScroll follows open only when the result has rows.
// - an empty text written to a text or number field stores null.
// - moving away from an edit posts it when a field was set, and cancels it otherwise; values set
//   in onNewRecord alone do not count as a change.
// - edit() on an empty dataset inserts.
// - while controls are disabled neither signals nor master/detail refreshes happen; enabling them
//   again sends one catch-up.
#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "IBObjetos/db/Column.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/db/Value.h"

namespace fb {

class Attachment;
class DataSet;

enum class DataSetState { Inactive, Browse, Edit, Insert };
enum class FieldKind { Data, Calculated, Lookup, InternalCalc, Aggregate };

class Field {
public:
    const QString& name() const { return name_; }
    FieldType type() const { return type_; }
    FieldKind kind() const { return kind_; }
    void setKind(FieldKind k) { kind_ = k; }
    int size() const { return size_; }
    int index() const { return index_; }
    DataSet* dataSet() const { return ds_; }
    bool isNumeric() const;
    bool isCalculated() const { return column_ < 0; }

    QString displayLabel;   // empty: the name
    QString displayFormat;  // numeric mask ("#,##0.00") applied by displayText()
    QString editFormat;     // empty: the display format serves for editing too
    bool required = false;
    bool readOnly = false;
    bool visible = true;

    // The current record's value (the edit buffer while editing or inserting).
    const Value& value() const;
    const Value& oldValue() const;  // as read from the database (null for an inserted row)
    bool isNull() const { return value().isNull(); }
    QString asString() const { return value().asString(); }
    qint64 asInt64() const { return value().asInt64(); }
    int asInteger() const { return value().asInteger(); }
    double asFloat() const { return value().asDouble(); }
    QDateTime asDateTime() const { return value().asDateTime(); }
    QByteArray asBytes() const { return value().asBytes(); }
    bool asBoolean() const { return value().asBoolean(); }

    // Setting needs edit or insert state (calculated fields: inside onCalcFields too). The value is
    // converted to the field's type; a text that does not read as it throws fb::Error.
    void setValue(const Value& v);
    void setString(const QString& v) { setValue(Value(v)); }
    void setInteger(qint64 v) { setValue(Value(v)); }
    void setFloat(double v) { setValue(Value(v)); }
    void setDateTime(const QDateTime& v) { setValue(Value(v)); }
    void setBytes(const QByteArray& v) { setValue(Value(v)); }
    void clear() { setValue(Value()); }

    // Text for showing (display format, or onGetText) and for editing (edit format).
    QString displayText() const;
    QString editText() const;
    // The same text for a value of another row; onGetText is not used (it reads the current row).
    QString textOf(const Value& v, bool forDisplay) const;
    std::function<QString(const Field&, bool forDisplay)> onGetText;
    std::function<void(Field&)> onChange;

private:
    friend class DataSet;
    QString text(bool forDisplay) const;
    Value converted(const Value& v) const;

    DataSet* ds_ = nullptr;
    QString name_;
    FieldType type_ = FieldType::Unknown;
    FieldKind kind_ = FieldKind::Data;
    int size_ = 0;
    int index_ = 0;
    int column_ = -1;  // column of the select, -1 for calculated fields
    int slot_ = -1;    // place among the calculated values
};

struct LocateOptions {
    bool caseInsensitive = false;
    bool partialKey = false;
};

class DataSet : public QObject, public TransactionUser {
    Q_OBJECT
public:
    explicit DataSet(Attachment* db = nullptr, Transaction* tr = nullptr, QObject* parent = nullptr);
    ~DataSet() override;

    void setDatabase(Attachment* db);
    Attachment* database() const { return db_; }
    void setTransaction(Transaction* tr);
    Transaction* transaction() const { return tr_; }

    // The statements, as lines. Changing the select while open takes effect at the next open.
    QStringList selectSql;
    QStringList insertSql;
    QStringList modifySql;
    QStringList deleteSql;
    QStringList refreshSql;

    // Parameters of the select (after the select text is set).
    Param& param(const QString& name);
    bool hasParam(const QString& name);
    Statement& selectStatement() { return select_; }

    void open();
    void close();
    // Reads the rest of the result on a thread of its own while the caller works on the rows it
    // has: for a run that reads a long result once from start to end (a listing). Until the
    // result is read whole the dataset is only moved through and read; closing it, or opening it
    // again, stops the reading. Nothing happens when it is not open or already read whole.
    void readAhead();
    bool active() const { return state_ != DataSetState::Inactive; }
    DataSetState state() const { return state_; }
    bool modified() const { return modified_; }

    void first();
    void next();
    void prior();
    void last();
    int moveBy(int distance);  // rows actually moved (negative backwards)
    bool bof() const { return bof_; }
    bool eof() const { return eof_; }
    int recNo() const;  // 1-based; 0 when empty
    void setRecNo(int n);
    int recordCount() const;  // rows fetched so far
    // Whether the current row is the last of the result (true when empty or closed), so that a
    // navigator can tell without moving: it reads one row ahead when it must.
    bool atLastRow();
    bool isEmpty() const;
    bool locate(const QString& fieldNames, const std::vector<Value>& values, LocateOptions opt = {});
    bool locate(const QString& fieldName, const Value& value, LocateOptions opt = {}) {
        return locate(fieldName, std::vector<Value>{value}, opt);
    }
    // A row's position; an insert or delete before it shifts it.
    int bookmark() const { return cur_; }
    // Reading rows without moving, for views that show many rows at once: every row of the
    // result is fetched, and a column's value of any fetched row read as stored (calculated
    // fields give null: they exist for the current row only).
    void fetchAllRows();
    // The same a page at a time: up to count more rows fetched; whether the result is all in.
    void fetchRows(int count);
    bool allRowsFetched() const { return !active() || allFetched_; }
    const Value& bufferedValue(int row, const Field& f) const;
    void gotoBookmark(int b);

    void insert();  // a new row before the current one
    void append();  // a new row at the end
    void edit();
    void post();
    // As post(), but the row is stored by `write` (a service writing it in a transaction of its
    // own) instead of the dataset's statement; the dataset then keeps it and reads it back. A
    // failure of `write` leaves the edit as it was.
    void postWritten(const std::function<void(DataSet&)>& write);
    void cancel();
    void remove();  // deletes the current row
    void refresh();  // reopens and goes back to the same row number
    void checkBrowseMode();  // posts a pending edit

    int fieldCount() const { return static_cast<int>(fields_.size()); }
    Field& field(int i);
    const Field& field(int i) const;
    Field& fieldByName(const QString& name);  // throws when absent
    const Field& fieldByName(const QString& name) const;
    Field* findField(const QString& name);
    const Field* findField(const QString& name) const;
    QStringList fieldNames() const;
    // Fields that are not columns of the select; added while closed, filled by onCalcFields.
    Field& addCalculatedField(const QString& name, FieldType type, int size = 0,
                              FieldKind kind = FieldKind::Calculated);
    // Builds the fields from the select without opening, so that formats and handlers can be given
    // to them beforehand; they are kept (matched by name) when the dataset opens.
    void prepareFields();

    // Builds the insert, modify, delete and refresh statements from a table's columns and primary
    // key (table: the select's own table when empty).
    void generateStatements(const QString& table = QString());

    // Master and detail: the detail's select parameters take the master's fields of the same
    // names, and the detail reopens whenever the master moves.
    void setMaster(DataSet* master);
    DataSet* master() const { return master_; }

    void disableControls() { ++disabled_; }
    void enableControls();
    bool controlsDisabled() const { return disabled_ > 0; }

    // Platform-style events: one handler each; a handler may throw to stop the operation.
    std::function<void(DataSet&)> beforeOpen, afterOpen, beforeClose, afterClose;
    std::function<void(DataSet&)> beforeInsert, afterInsert, beforeEdit, afterEdit;
    std::function<void(DataSet&)> beforePost, afterPost, beforeCancel, afterCancel;
    std::function<void(DataSet&)> beforeDelete, afterDelete, beforeScroll, afterScroll;
    std::function<void(DataSet&)> onNewRecord, onCalcFields;

    void transactionEnding() override;
    void transactionGone() override;
    void forgetDatabase();

signals:
    void stateChanged();         // open, close, edit, insert, post, cancel
    void scrolled();             // the current row (or bof/eof) changed
    void fieldChanged(int index);
    void dataChanged();          // rows changed (post, delete, refresh); after enableControls: all
    void updatingRecord();       // before a post: editors write what they hold into the fields

private:
    friend class Field;
    struct Row {
        std::vector<Value> values;
    };
    enum Pending : unsigned { PendState = 1, PendScroll = 2, PendData = 4, PendDetails = 8 };

    const Value& valueOf(const Field& f) const;
    const Value& oldValueOf(const Field& f) const;
    void setFieldValue(Field& f, const Value& v);

    bool fetchOne();
    void fetchTo(int index);  // fetches until row index is buffered or the cursor ends
    void fetchAll();
    void calcFields();
    void requireActive() const;
    void requireEditing() const;
    Transaction& useTransaction();
    void syncSelect();
    void bindMasterParams();
    void bindParams(Statement& s, const QString& what);
    void execute(std::unique_ptr<Statement>& s, const QStringList& sql, const QString& what);
    void refreshRow();
    bool cursorSeesChanges();
    void buildFields(const std::vector<Column>& cols);
    void executeSelect();
    void closeCursor();
    void closeQuietly();
    void startInsert(bool atEnd);

    // Moving: beforeScroll, the move, signals and details, afterScroll when the row changed.
    template <typename Move>
    void scroll(Move move);
    void emitState();
    void emitScroll();
    void emitData();
    void notifyDetails();
    void masterChanged();
    QString dsName() const;

    Attachment* db_ = nullptr;
    Transaction* tr_ = nullptr;
    Statement select_;
    std::unique_ptr<Statement> insert_, modify_, delete_, refresh_;
    DataSetState state_ = DataSetState::Inactive;
    std::vector<std::unique_ptr<Field>> fields_;  // columns first, then calculated fields
    QHash<QString, int> fieldIndex_;              // upper-cased name -> fields_
    int columnCount_ = 0;
    std::vector<Value> calc_;  // calculated values of the current row
    // The fetched rows one after another, columnCount_ values each: no allocation per row.
    std::vector<Value> cells_;
    int rowCount() const { return columnCount_ ? static_cast<int>(cells_.size()) / columnCount_ : 0; }
    Value* row(int i) { return cells_.data() + static_cast<qsizetype>(i) * columnCount_; }
    const Value* row(int i) const { return cells_.data() + static_cast<qsizetype>(i) * columnCount_; }
    Row edit_;           // the buffer being edited or inserted
    int cur_ = -1;       // current row index, -1 when empty
    int insertAt_ = -1;  // where an inserted row goes
    bool bof_ = true;
    bool eof_ = true;
    bool allFetched_ = true;
    bool modified_ = false;
    int disabled_ = 0;
    unsigned pending_ = 0;  // what was held back while controls were disabled
    DataSet* master_ = nullptr;
    std::vector<DataSet*> details_;
    bool inCalc_ = false;
    class ReadAhead;
    std::unique_ptr<ReadAhead> readAhead_;  // while the result is read on its own thread
    bool takeReadAhead();                   // fetchOne's step while reading ahead
    void stopReadAhead();
};

}  // namespace fb
