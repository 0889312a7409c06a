/*
 * Wraps a Firebird statement: preparing it, encoding parameters into an input message, executing
 * it and decoding output rows into Values. prepare() compiles sql_, with named parameters taken
 * from parseNamedParams unless paramCheck_ is off. describe() then builds the message layouts
 * inCols_ and outCols_ and the name indexes paramIndex_ and fieldIndex_. execQuery() fills inBuf_
 * through encodeParams(), then opens a cursor for a select or executes once for anything else.
 * Rows land in outBuf_, and decodeRow() turns them into row_, read through field(). Setters that
 * change the SQL, database or parameter mode close and unprepare, and each statement registers
 * itself as a user of its Transaction.
 */
#include "IBObjetos/db/Statement.h"

#include <ibase.h>
#include <iberror.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Blob.h"
#include "IBObjetos/db/CharacterSet.h"
#include "IBObjetos/db/FallosPrueba.h"
#include "IBObjetos/db/Master.h"
#include "IBObjetos/db/NamedParams.h"
#include "IBObjetos/db/RegistroDb.h"

namespace fb {

namespace {

constexpr int kJulianDayOfMjdZero = 2400001;  // 17/11/1858, Firebird's day zero
constexpr qsizetype kMaxVarchar = 32765;      // bytes of the longest text a message holds

// The status is checked once per column, after all of its getters. An alias the server leaves
// empty takes the field name, so a column can be found by either.
std::vector<Column> readColumns(Status& st, Firebird::IMessageMetadata* meta) {
    std::vector<Column> cols;
    const unsigned n = meta->getCount(st.w());
    st.check();
    cols.reserve(n);
    for (unsigned i = 0; i < n; ++i) {
        Column c;
        c.name = QString::fromUtf8(meta->getField(st.w(), i));
        c.alias = QString::fromUtf8(meta->getAlias(st.w(), i));
        c.relation = QString::fromUtf8(meta->getRelation(st.w(), i));
        // The lowest type bit only flags nullability, so it is masked off; nullability comes from
        // isNullable instead.
        c.sqlType = meta->getType(st.w(), i) & ~1u;
        c.nullable = meta->isNullable(st.w(), i);
        c.subType = meta->getSubType(st.w(), i);
        c.scale = meta->getScale(st.w(), i);
        c.length = meta->getLength(st.w(), i);
        c.charSet = meta->getCharSet(st.w(), i);
        c.offset = meta->getOffset(st.w(), i);
        c.nullOffset = meta->getNullOffset(st.w(), i);
        st.check();
        if (c.alias.isEmpty()) c.alias = c.name;
        cols.push_back(c);
    }
    return cols;
}

double pow10(int n) { return std::pow(10.0, n); }

// The status of the calls made per row (execute, fetch), cleared before each use: making a new
// one per call would cost an allocation a row.
Status& rowStatus() {
    // thread_local keeps threads from sharing one status, and init() clears whatever the previous
    // call left in it.
    thread_local Status st;
    st.w()->init();
    return st;
}

// Looks a name up in a map keyed by upper-cased names. Names are mostly plain ASCII: those are
// upper-cased on the stack, since a new string per lookup is the dearest part of a row.
template <class Map>
typename Map::const_iterator findUpper(const Map& map, const QString& name) {
    // Names over 64 units, or holding any unit of 0x80 or above, fall back to toUpper(). Example:
    // "Cliente" becomes "CLIENTE" in buf and is looked up through fromRawData, which points at buf
    // without copying; the lookup ends before buf goes out of scope.
    constexpr qsizetype kMax = 64;
    const qsizetype n = name.size();
    if (n <= kMax) {
        char16_t buf[kMax];
        const QChar* s = name.constData();
        qsizetype i = 0;
        for (; i < n; ++i) {
            const char16_t c = s[i].unicode();
            if (c >= 0x80) break;
            // Only a to z are changed; every other ASCII unit passes as it is, the same as toUpper
            // would leave it.
            buf[i] = c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - (u'a' - u'A')) : c;
        }
        if (i == n) return map.constFind(QString::fromRawData(reinterpret_cast<const QChar*>(buf), n));
    }
    return map.constFind(name.toUpper());
}

ISC_TIMESTAMP encodeTimestamp(const QDateTime& dt) {
    ISC_TIMESTAMP ts;
    // Julian day minus 2400001 gives Firebird's day count, so 18/11/1858 is day 1. Time is kept in
    // tenths of a millisecond: 12:00:00 is 43200000 ms, stored as 432000000.
    ts.timestamp_date = static_cast<ISC_DATE>(dt.date().toJulianDay() - kJulianDayOfMjdZero);
    ts.timestamp_time = static_cast<ISC_TIME>(dt.time().msecsSinceStartOfDay()) * 10u;
    return ts;
}

QDateTime decodeTimestamp(ISC_DATE d, ISC_TIME t) {
    // Dividing by 10 drops the digit below a millisecond.
    return QDateTime(QDate::fromJulianDay(static_cast<qint64>(d) + kJulianDayOfMjdZero),
                     QTime::fromMSecsSinceStartOfDay(static_cast<int>(t / 10u)));
}

Error overflowError(const QString& param) {
    return Error(QString("Desbordamiento numérico en el parámetro '%1'").arg(param), -802,
                 {isc_arith_except, isc_numeric_out_of_range});
}

// Whole-number value for a column with the given scale (scale < 0: decimals), checked against the
// column's range: a value that does not fit must fail, never wrap round to another number.
template <typename T>
T scaledInteger(const Value& v, int scale, const QString& param) {
    // With scale 0 or more, an integer, or a string that parses as a whole number, is taken
    // exactly. Doubles, other strings and any negative scale go through the double path, which
    // multiplies by 10^-scale and rounds half away from zero. Example: 3.25 into scale -1 gives
    // round(32.5) = 33.
    qint64 n = 0;
    bool exact = false;
    if (scale >= 0 && !v.isDouble()) {
        if (v.isString()) {
            const QString t = v.asString().trimmed();
            bool ok = false;
            n = t.toLongLong(&ok);
            // A blank string counts as an exact 0. A string such as "1.5" fails toLongLong and is
            // converted with asDouble below.
            exact = ok || t.isEmpty();
        } else {
            n = v.asInt64();
            exact = true;
        }
    }
    if (!exact) {
        const double d = std::round(v.asDouble() * pow10(-scale));
        // 2^63 is exactly representable; anything at or beyond it does not fit in 64 bits.
        if (!std::isfinite(d) || d >= 9223372036854775808.0 || d < -9223372036854775808.0) throw overflowError(param);
        n = static_cast<qint64>(d);
    }
    // The range is checked against T after scaling, so 40000 for a SQL_SHORT column (-32768 to
    // 32767) throws instead of wrapping.
    if (n < std::numeric_limits<T>::min() || n > std::numeric_limits<T>::max()) throw overflowError(param);
    return static_cast<T>(n);
}

}  // namespace

Statement::Statement(Attachment* db, Transaction* tr) : db_(db) { setTransaction(tr); }

// close() is guarded because an exception escaping a destructor would end the program. unprepare
// and removeUser run either way.
Statement::~Statement() {
    try {
        close();
    } catch (const Error& e) {
        qCWarning(lcDb, "Error al cerrar una sentencia: %s", qUtf8Printable(e.message()));
    }
    unprepare();
    if (tr_) tr_->removeUser(this);
}

void Statement::setDatabase(Attachment* db) {
    if (db == db_) return;
    close();
    unprepare();
    db_ = db;
}

// The cursor is closed first because it was opened in the old transaction. The first transaction
// given also supplies the database when none is set.
void Statement::setTransaction(Transaction* tr) {
    if (tr == tr_) return;
    close();
    if (tr_) tr_->removeUser(this);
    tr_ = tr;
    if (tr_) {
        tr_->addUser(this);
        if (!db_) db_ = tr_->database();
    }
}

void Statement::setSql(const QString& sql) {
    // The same SQL on a prepared statement keeps its handle and parameter values. Any change drops
    // the preparation, values included.
    if (sql == sql_ && stmt_) return;
    close();
    unprepare();
    sql_ = sql;
}

void Statement::addLine(const QString& line) { setSql(sql_.isEmpty() ? line : sql_ + '\n' + line); }

QStringList Statement::lines() const { return sql_.isEmpty() ? QStringList() : sql_.split('\n'); }

// The parameter list is built differently in each mode: named through parseNamedParams, or
// numbered by position in describe. So switching drops the preparation.
void Statement::setParamCheck(bool on) {
    if (on == paramCheck_) return;
    unprepare();
    paramCheck_ = on;
}

// Everything tied to the prepared handle is released and emptied so that the next prepare rebuilds
// it; sql_ and tr_ stay.
void Statement::unprepare() {
    if (cursor_) close();
    if (inMeta_) inMeta_->release();
    if (outMeta_) outMeta_->release();
    if (stmt_) stmt_->release();
    if (preparedOn_) preparedOn_->release();
    inMeta_ = outMeta_ = nullptr;
    stmt_ = nullptr;
    preparedOn_ = nullptr;
    params_.clear();
    paramIndex_.clear();
    inCols_.clear();
    outCols_.clear();
    fieldIndex_.clear();
    row_.clear();
    eof_ = true;
}

// With no transaction, the database's default one is adopted and registered through
// setTransaction. It is started only when it is not running.
Transaction& Statement::useTransaction() {
    if (!tr_) {
        if (!db_) throw Error("La sentencia no tiene base de datos");
        setTransaction(&db_->defaultTransaction());
    }
    tr_->startIfNeeded();
    return *tr_;
}

void Statement::prepare() {
    if (!db_) throw Error("La sentencia no tiene base de datos");
    db_->requireConnected();
    // A statement already prepared on this same connection is reused. After a reconnection the
    // handle differs, so the old statement is dropped and prepared again.
    if (stmt_ && preparedOn_ == db_->handle()) return;
    if (stmt_) unprepare();
    if (sql_.trimmed().isEmpty()) throw Error("La sentencia SQL está vacía");
    Transaction& tr = useTransaction();

    ParsedSql parsed;
    if (paramCheck_)
        parsed = parseNamedParams(sql_);
    else
        parsed.sql = sql_;

    Status st;
    const QByteArray text = parsed.sql.toUtf8();
    // The SQL is sent as UTF-8 in the connection's dialect, with metadata fetched along with the
    // prepare.
    stmt_ = db_->handle()->prepare(st.w(), tr.handle(), static_cast<unsigned>(text.size()), text.constData(),
                                   Attachment::dialect(), Firebird::IStatement::PREPARE_PREFETCH_METADATA);
    st.check();
    // Held until unprepare: while we hold it, a later connection cannot take the same address and
    // pass for the one this statement was prepared on.
    preparedOn_ = db_->handle();
    preparedOn_->addRef();
    stmtType_ = stmt_->getType(st.w());
    st.check();

    // Each index in parsed.names is taken as the position of one input parameter. A name used
    // twice gets one Param with two positions, so one value fills both. Example: "a = :x or b =
    // :x" gives x with positions 0 and 1. Keys are upper-cased, so :X and :x are one parameter.
    for (int i = 0; i < parsed.names.size(); ++i) {
        const QString key = parsed.names[i].toUpper();
        auto it = paramIndex_.find(key);
        if (it == paramIndex_.end()) {
            Param p;
            p.name_ = parsed.names[i];
            params_.push_back(p);
            it = paramIndex_.insert(key, static_cast<int>(params_.size()) - 1);
        }
        params_[static_cast<size_t>(*it)].positions_.push_back(static_cast<unsigned>(i));
    }
    describe();
}

void Statement::describe() {
    Status st;
    // The server's input metadata is only the starting point: a copy is built with CHAR parameters
    // turned into nullable VARCHAR.
    Firebird::IMessageMetadata* in = stmt_->getInputMetadata(st.w());
    st.check();
    const unsigned nIn = in->getCount(st.w());
    // Text parameters go as VARCHAR, so that a short value needs no padding.
    Firebird::IMetadataBuilder* b = in->getBuilder(st.w());
    st.check();
    for (unsigned i = 0; i < nIn; ++i) {
        if ((in->getType(st.w(), i) & ~1u) == SQL_TEXT) b->setType(st.w(), i, SQL_VARYING | 1u);
    }
    inMeta_ = b->getMetadata(st.w());
    b->release();
    // in is released once inMeta_ exists; inMeta_ is held until unprepare or until a longer layout
    // replaces it.
    in->release();
    st.check();
    inCols_ = readColumns(st, inMeta_);
    // The buffer is sized to the message and zero-filled.
    inBuf_.assign(inMeta_->getMessageLength(st.w()), 0);
    st.check();
    if (!paramCheck_) {
        // Positional parameters keep their position as name.
        for (unsigned i = 0; i < nIn; ++i) {
            // Names are "1", "2" and so on in marker order, so param("1") is the first marker.
            Param p;
            p.name_ = QString::number(i + 1);
            p.positions_.push_back(i);
            params_.push_back(p);
            paramIndex_.insert(p.name_, static_cast<int>(i));
        }
    }

    outMeta_ = stmt_->getOutputMetadata(st.w());
    st.check();
    outCols_ = readColumns(st, outMeta_);
    outBuf_.assign(outMeta_->getMessageLength(st.w()), 0);
    st.check();
    // The loop runs from the last column to the first because insert replaces. With two columns of
    // the same alias, the earlier one is inserted last and wins.
    for (int i = static_cast<int>(outCols_.size()) - 1; i >= 0; --i)
        fieldIndex_.insert(outCols_[static_cast<size_t>(i)].alias.toUpper(), i);
    row_.assign(outCols_.size(), Value());
}

StatementType Statement::type() {
    prepare();
    switch (stmtType_) {
        case isc_info_sql_stmt_select: return StatementType::Select;
        case isc_info_sql_stmt_select_for_upd: return StatementType::SelectForUpdate;
        case isc_info_sql_stmt_insert: return StatementType::Insert;
        case isc_info_sql_stmt_update: return StatementType::Update;
        case isc_info_sql_stmt_delete: return StatementType::Delete;
        case isc_info_sql_stmt_ddl: return StatementType::Ddl;
        case isc_info_sql_stmt_exec_procedure: return StatementType::ExecProcedure;
        default: return StatementType::Other;
    }
}

// prepare() runs first, so values can be set before execQuery. They are kept until the statement
// is unprepared.
Param& Statement::param(const QString& name) {
    prepare();
    auto it = findUpper(paramIndex_, name);
    if (it == paramIndex_.cend()) throw Error(QString("Parámetro '%1' no encontrado").arg(name));
    return params_[static_cast<size_t>(*it)];
}

bool Statement::hasParam(const QString& name) {
    prepare();
    return findUpper(paramIndex_, name) != paramIndex_.cend();
}

int Statement::paramCount() {
    prepare();
    return static_cast<int>(params_.size());
}

Param& Statement::paramAt(int i) {
    prepare();
    // at() throws std::out_of_range for a bad index, not an Error.
    return params_.at(static_cast<size_t>(i));
}

void Statement::encodeParams() {
    // A statement without input parameters needs no message, and execQuery passes none.
    if (inCols_.empty()) return;
    // A text the database cannot hold is refused naming the character, whether it was typed to
    // be saved or to be searched for. The parameter's own set is the connection's (UTF8), so the
    // database's default stands for the column's: the schema declares no other text set but
    // OCTETS, which the parameter does tell. Texts of Latin-1 letters never ask the database.
    QString databaseSet;
    bool setRead = false;
    for (const Param& p : params_) {
        if (!p.value_.isString() || !CharacterSet::mayNotFit(p.value_.asString())) continue;
        for (unsigned pos : p.positions_) {
            const Column& c = inCols_[pos];
            const bool text =
                c.sqlType == SQL_VARYING || c.sqlType == SQL_TEXT || (c.sqlType == SQL_BLOB && c.subType == 1);
            // NONE (0) and OCTETS (1) take any byte.
            if (!text || c.charSet <= 1) continue;
            // The database's set is read at most once per call, through a second Statement on the
            // same transaction, and only when a value needs it.
            if (!setRead) {
                Statement s(db_, tr_);
                s.setSql(QStringLiteral("select rdb$character_set_name from rdb$database"));
                s.execQuery();
                databaseSet = s.field(0).asString();
                setRead = true;
            }
            const QString character = CharacterSet::firstNotHeld(databaseSet, p.value_.asString());
            if (!character.isEmpty())
                throw Error(CharacterSet::refusedText(character), -104, {isc_arith_except, isc_transliteration_failed});
            // One text position is enough to judge a value, since the same database set stands for
            // every column.
            break;
        }
    }
    // Grow a text parameter that is too short for its value; the server then says whether the
    // value fits where it goes. A UTF-16 unit takes at most three UTF-8 bytes, so most values
    // are seen to fit without converting them.
    bool rebuilt = false;
    for (const Param& p : params_) {
        if (!p.value_.isString() && !p.value_.isBytes()) continue;
        for (unsigned pos : p.positions_) {
            const Column& c = inCols_[pos];
            if (c.sqlType != SQL_VARYING) continue;
            // The cheap bound comes first: n UTF-16 units need at most 3n bytes. Only when that
            // exceeds the column is the real UTF-8 length computed. Example: 10 units against a
            // length of 40 pass at once (30 ≤ 40); 20 units give 60, so toUtf8 is measured, and 25
            // bytes still fit.
            const qsizetype bound = p.value_.isBytes() ? p.value_.asBytes().size() : p.value_.asString().size() * 3;
            if (bound <= static_cast<qsizetype>(c.length)) continue;
            const qsizetype need = p.value_.isBytes() ? bound : p.value_.asString().toUtf8().size();
            if (need <= static_cast<qsizetype>(c.length)) continue;
            // Beyond what a message can carry no column could take it either: fail, never cut.
            if (need > kMaxVarchar)
                throw Error(QString("Texto demasiado largo en el parámetro '%1'").arg(p.name_), -802,
                            {isc_arith_except, isc_string_truncation});
            Status st;
            Firebird::IMetadataBuilder* b = inMeta_->getBuilder(st.w());
            st.check();
            // Only this position's length grows, but the offsets of later fields move with it.
            // That is why the columns and the buffer are read again below before any byte is
            // written.
            b->setLength(st.w(), pos, static_cast<unsigned>(need));
            Firebird::IMessageMetadata* m = b->getMetadata(st.w());
            b->release();
            st.check();
            inMeta_->release();
            inMeta_ = m;
            rebuilt = true;
        }
    }
    if (rebuilt) {
        Status st;
        inCols_ = readColumns(st, inMeta_);
        inBuf_.assign(inMeta_->getMessageLength(st.w()), 0);
        st.check();
    }

    unsigned char* buf = inBuf_.data();
    for (const Param& p : params_) {
        const Value& v = p.value_;
        for (unsigned pos : p.positions_) {
            const Column& c = inCols_[pos];
            // Each position's indicator is written on every run, so no NULL or value is left over
            // from the previous execution: -1 for NULL, 0 for a value.
            auto* nullInd = reinterpret_cast<short*>(buf + c.nullOffset);
            if (v.isNull()) {
                *nullInd = -1;
                continue;
            }
            *nullInd = 0;
            unsigned char* d = buf + c.offset;
            switch (c.sqlType) {
                case SQL_VARYING: {
                    const QByteArray bytes = v.isBytes() ? v.asBytes() : v.asString().toUtf8();
                    // A two-byte length comes before the bytes, which are capped at the column's
                    // length.
                    const auto len = static_cast<unsigned short>(std::min<qsizetype>(bytes.size(), c.length));
                    std::memcpy(d, &len, 2);
                    std::memcpy(d + 2, bytes.constData(), len);
                    break;
                }
                case SQL_SHORT: {
                    const auto x = scaledInteger<short>(v, c.scale, p.name_);
                    std::memcpy(d, &x, sizeof x);
                    break;
                }
                case SQL_LONG: {
                    const auto x = scaledInteger<ISC_LONG>(v, c.scale, p.name_);
                    std::memcpy(d, &x, sizeof x);
                    break;
                }
                case SQL_INT64: {
                    const auto x = scaledInteger<ISC_INT64>(v, c.scale, p.name_);
                    std::memcpy(d, &x, sizeof x);
                    break;
                }
                case SQL_FLOAT: {
                    const auto x = static_cast<float>(v.asDouble());
                    std::memcpy(d, &x, sizeof x);
                    break;
                }
                case SQL_DOUBLE:
                case SQL_D_FLOAT: {
                    const double x = v.asDouble();
                    std::memcpy(d, &x, sizeof x);
                    break;
                }
                case SQL_TIMESTAMP: {
                    const QDateTime dt = v.asDateTime();
                    // An invalid date-time goes as NULL, not as some date.
                    if (!dt.isValid()) {
                        *nullInd = -1;
                        break;
                    }
                    const ISC_TIMESTAMP ts = encodeTimestamp(dt);
                    std::memcpy(d, &ts, sizeof ts);
                    break;
                }
                case SQL_TYPE_DATE: {
                    const QDateTime dt = v.asDateTime();
                    if (!dt.isValid()) {
                        *nullInd = -1;
                        break;
                    }
                    const ISC_DATE x = encodeTimestamp(dt).timestamp_date;
                    std::memcpy(d, &x, sizeof x);
                    break;
                }
                case SQL_TYPE_TIME: {
                    // A time given as text is read as "hh:mm:ss" on a fixed date; only its time
                    // part is used.
                    const QDateTime dt =
                        v.isDateTime() ? v.asDateTime()
                                       : QDateTime(QDate(2000, 1, 1), QTime::fromString(v.asString(), "hh:mm:ss"));
                    const ISC_TIME x = encodeTimestamp(dt).timestamp_time;
                    std::memcpy(d, &x, sizeof x);
                    break;
                }
                case SQL_BOOLEAN: {
                    const unsigned char x = v.asBoolean() ? 1 : 0;
                    *d = x;
                    break;
                }
                case SQL_BLOB: {
                    const QByteArray bytes = v.isBytes() ? v.asBytes() : v.asString().toUtf8();
                    // The value is written as a new blob in this statement's transaction, and only
                    // the blob id goes into the message.
                    const ISC_QUAD id = writeBlob(db_->handle(), tr_->handle(), bytes);
                    std::memcpy(d, &id, sizeof id);
                    break;
                }
                // A SQL_NULL parameter carries no data besides its indicator.
                case SQL_NULL: break;
                default: throw Error(QString("Tipo de parámetro no admitido en '%1'").arg(p.name_));
            }
        }
    }
}

// row_ is rebuilt in full from outBuf_ on every row. A nullable column with a nonzero indicator
// becomes an empty Value.
void Statement::decodeRow() {
    const unsigned char* buf = outBuf_.data();
    for (size_t i = 0; i < outCols_.size(); ++i) {
        const Column& c = outCols_[i];
        if (c.nullable && *reinterpret_cast<const short*>(buf + c.nullOffset) != 0) {
            row_[i] = Value();
            continue;
        }
        const unsigned char* d = buf + c.offset;
        switch (c.sqlType) {
            case SQL_TEXT: {
                const auto* s = reinterpret_cast<const char*>(d);
                // Character set 1 (OCTETS) is kept as raw bytes, padding included.
                if (c.charSet == 1) {
                    row_[i] = Value(QByteArray(s, static_cast<int>(c.length)));
                    break;
                }
                // Fixed-width texts come padded to the byte width of the message: trim the pad.
                int len = static_cast<int>(c.length);
                while (len > 0 && s[len - 1] == ' ') --len;
                row_[i] = Value(QString::fromUtf8(s, len));
                break;
            }
            case SQL_VARYING: {
                unsigned short len;
                std::memcpy(&len, d, 2);
                const auto* s = reinterpret_cast<const char*>(d + 2);
                if (c.charSet == 1)
                    row_[i] = Value(QByteArray(s, len));
                else
                    row_[i] = Value(QString::fromUtf8(s, len));
                break;
            }
            case SQL_SHORT: {
                short x;
                std::memcpy(&x, d, sizeof x);
                // A negative scale gives a double: 12345 with scale -2 is 123.45. A scale of 0 or
                // more gives the stored integer as it is.
                row_[i] = c.scale < 0 ? Value(x / pow10(-c.scale)) : Value(static_cast<qint64>(x));
                break;
            }
            case SQL_LONG: {
                ISC_LONG x;
                std::memcpy(&x, d, sizeof x);
                row_[i] = c.scale < 0 ? Value(x / pow10(-c.scale)) : Value(static_cast<qint64>(x));
                break;
            }
            case SQL_INT64: {
                ISC_INT64 x;
                std::memcpy(&x, d, sizeof x);
                row_[i] = c.scale < 0 ? Value(static_cast<double>(x) / pow10(-c.scale)) : Value(static_cast<qint64>(x));
                break;
            }
            case SQL_FLOAT: {
                float x;
                std::memcpy(&x, d, sizeof x);
                row_[i] = Value(static_cast<double>(x));
                break;
            }
            case SQL_DOUBLE:
            case SQL_D_FLOAT: {
                double x;
                std::memcpy(&x, d, sizeof x);
                row_[i] = Value(x);
                break;
            }
            case SQL_TIMESTAMP: {
                ISC_TIMESTAMP ts;
                std::memcpy(&ts, d, sizeof ts);
                row_[i] = Value(decodeTimestamp(ts.timestamp_date, ts.timestamp_time));
                break;
            }
            case SQL_TYPE_DATE: {
                ISC_DATE x;
                std::memcpy(&x, d, sizeof x);
                // A DATE comes back at midnight of that day. A TIME comes back on day zero,
                // 17/11/1858.
                row_[i] = Value(decodeTimestamp(x, 0));
                break;
            }
            case SQL_TYPE_TIME: {
                ISC_TIME x;
                std::memcpy(&x, d, sizeof x);
                row_[i] = Value(decodeTimestamp(0, x));
                break;
            }
            case SQL_BOOLEAN: row_[i] = Value(*d != 0); break;
            case SQL_BLOB: {
                ISC_QUAD id;
                std::memcpy(&id, d, sizeof id);
                // Blobs are read in full while decoding, through the statement's transaction.
                // Subtype 1 is text, decoded as UTF-8.
                const QByteArray bytes = readBlob(db_->handle(), tr_->handle(), id);
                if (c.subType == 1)
                    row_[i] = Value(QString::fromUtf8(bytes));
                else
                    row_[i] = Value(bytes);
                break;
            }
            // A type not handled above reads as NULL.
            default: row_[i] = Value(); break;
        }
    }
}

void Statement::execQuery() {
    FallosPrueba::compruebaSentencia(sql_);
    prepare();
    // An open cursor is closed before new parameters are encoded, so running again restarts the
    // result.
    close();
    Transaction& tr = useTransaction();
    encodeParams();
    Status& st = rowStatus();
    // With no input parameters, both metadata and buffer go as null.
    Firebird::IMessageMetadata* inMeta = inCols_.empty() ? nullptr : inMeta_;
    void* inBuf = inCols_.empty() ? nullptr : inBuf_.data();
    fetched_ = 0;
    // A select gets a cursor and its first row at once, so field() can be read straight after
    // execQuery; eof_ tells whether there was any row.
    if (stmtType_ == isc_info_sql_stmt_select || stmtType_ == isc_info_sql_stmt_select_for_upd) {
        cursor_ = stmt_->openCursor(st.w(), tr.handle(), inMeta, inBuf, outMeta_, 0);
        st.check();
        eof_ = false;
        fetchNext();
    } else {
        const bool hasOut = !outCols_.empty();
        // Other statements run once. An output message, such as the returns of an executed
        // procedure, is decoded as the single row.
        stmt_->execute(st.w(), tr.handle(), inMeta, inBuf, hasOut ? outMeta_ : nullptr,
                       hasOut ? outBuf_.data() : nullptr);
        st.check();
        if (hasOut) {
            decodeRow();
            eof_ = false;
            fetched_ = 1;
        } else {
            eof_ = true;
        }
    }
}

void Statement::fetchNext() {
    Status& st = rowStatus();
    // OK decodes the row, NO_DATA ends the result, and anything else ends it and throws through
    // check().
    const int r = cursor_->fetchNext(st.w(), outBuf_.data());
    if (r == Firebird::IStatus::RESULT_OK) {
        decodeRow();
        ++fetched_;
        return;
    }
    if (r == Firebird::IStatus::RESULT_NO_DATA) {
        eof_ = true;
        return;
    }
    eof_ = true;
    st.check();
}

// execQuery already loaded the first row, so each call here moves to the following one. The usual
// loop reads the current row and then calls next() until it gives false.
bool Statement::next() {
    if (eof_) return false;
    if (!cursor_) {
        // A single-row result (procedure outputs) has nothing after its row.
        eof_ = true;
        return false;
    }
    fetchNext();
    return !eof_;
}

void Statement::close() {
    if (cursor_) {
        Status st;
        cursor_->close(st.w());
        if (st.failed()) cursor_->release();
        cursor_ = nullptr;
    }
    // eof_ is set even when there was no cursor, so next() gives false after any close.
    eof_ = true;
}

int Statement::rowsAffected() {
    // An unprepared statement reports 0 without asking the server.
    if (!stmt_) return 0;
    Status st;
    const ISC_UINT64 n = stmt_->getAffectedRecords(st.w());
    st.check();
    return static_cast<int>(n);
}

// An unknown name gives -1, and case is ignored through findUpper.
int Statement::fieldIndex(const QString& name) const {
    auto it = findUpper(fieldIndex_, name);
    return it == fieldIndex_.cend() ? -1 : *it;
}

const Value& Statement::field(int i) const {
    // row_ is empty before prepare and after unprepare, so every index throws then.
    if (i < 0 || i >= static_cast<int>(row_.size())) throw Error(QString("Campo %1 fuera de rango").arg(i));
    return row_[static_cast<size_t>(i)];
}

const Value& Statement::field(const QString& name) const {
    const int i = fieldIndex(name);
    if (i < 0) throw Error(QString("Campo '%1' no encontrado").arg(name));
    return row_[static_cast<size_t>(i)];
}

QString Statement::plan() {
    prepare();
    Status st;
    const char* p = stmt_->getPlan(st.w(), false);
    st.check();
    // A statement with no plan gives an empty string.
    return QString::fromUtf8(p ? p : "");
}

}  // namespace fb
