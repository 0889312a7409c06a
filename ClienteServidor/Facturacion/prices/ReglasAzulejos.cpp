/*
 * Holds the rules of the tile article card, which works on the shared article dataset. The field
 * checks run when a field is left: the code, the format, quality and color, the supplier and the
 * VAT class. Graba does its checks and fills defaults on the row being typed, then copies the data
 * fields. It cancels that row and writes the copy again in a fresh transaction on a freshly read
 * row. When the save fails, the typed values are put back on the card. After a save, the tile list
 * is reread from the saved code on.
 */
#include "ClienteServidor/Facturacion/prices/ReglasAzulejos.h"

#include <utility>
#include <vector>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMVistas.h"
#include "ClienteServidor/Facturacion/prices/AyudasPrecios.h"
#include "ClienteServidor/Facturacion/prices/RegistroPrecios.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

using AyudasPrecios::EnEdicion;

namespace {

using Parametros = std::vector<std::pair<QString, fb::Value>>;
const QString kCodigo = QStringLiteral("CodigoArticulos");

// Both helpers only tell the user. The callers choose the result that follows.
void Error(const QString& texto) { core::mensaje(core::TipoMensaje::Error, texto); }
void Aviso(const QString& texto) { core::mensaje(core::TipoMensaje::Aviso, texto); }

// A read of the first row's first value; only read, so rolled back.
std::optional<fb::Value> UnaFila(fb::Attachment& db, const QStringList& lineas, const Parametros& p) {
    fb::TransactionGuard guard(db);
    fb::Statement s(&db, &guard.transaction());
    s.setSql(lineas);
    // Every named parameter is set before the query runs. A name the statement lacks is left to
    // Statement::param to report.
    for (const auto& [nombre, valor] : p) s.param(nombre).setValue(valor);
    s.execQuery();
    std::optional<fb::Value> valor;
    // Only the first row's first column is kept. No row gives an empty optional, so callers can
    // tell "not found" from a blank value.
    if (!s.eof()) valor = s.field(0);
    s.close();
    return valor;
}

// Ties a tile part to where its code and name live: the article column, the view and its name
// column, and the word used in messages.
struct DatosParte {
    const char* columna;  // of Articulos
    const char* vista;
    const char* nombre;  // the view's name column
    const char* texto;   // "Formato" in the messages
};

// Color and any value outside the switch share the last return, so every Parte gets a row.
DatosParte Datos(ReglasAzulejos::Parte p) {
    switch (p) {
        case ReglasAzulejos::Parte::Formato: return {"Formato", "VFormato", "Formato", "Formato"};
        case ReglasAzulejos::Parte::Calidad: return {"Calidad", "VCalidad", "Calidad", "Calidad"};
        case ReglasAzulejos::Parte::Color: break;
    }
    return {"Color", "VColor", "Color", "Color"};
}

}  // namespace

// The first entry of each list is the default the save puts in when the card's selector is empty.
const QStringList ReglasAzulejos::Unidades{QStringLiteral("Mts."), QStringLiteral("Pzs."), QStringLiteral("Unid."),
                                           QStringLiteral("Kgs."), QStringLiteral("ML.")};
const QStringList ReglasAzulejos::SiNo{QStringLiteral("Si"), QStringLiteral("No")};
const QStringList ReglasAzulejos::NoSi{QStringLiteral("No"), QStringLiteral("Si")};

ReglasAzulejos::ReglasAzulejos(TDMFactu& dm, TIBDataGet& articulos) : dm_(dm), articulos_(articulos) {}

// Only a row being appended counts. Editing an existing row gives false, so the code checks below
// run only for new tiles.
bool ReglasAzulejos::Insertando() const {
    return articulos_.active() && articulos_.state() == fb::DataSetState::Insert;
}
bool ReglasAzulejos::Editando() const { return EnEdicion(articulos_); }

// Gives an empty text when the dataset is closed or has no such field. Callers therefore treat a
// missing field as a blank one.
QString ReglasAzulejos::Texto(const QString& campo) const {
    const fb::Field* f = articulos_.active() ? articulos_.findField(campo) : nullptr;
    return f ? f->asString().trimmed() : QString();
}

// An empty value clears the field to null instead of storing an empty text.
void ReglasAzulejos::Pon(const QString& campo, const QString& valor) {
    fb::Field& f = articulos_.fieldByName(campo);
    if (valor.isEmpty())
        f.clear();
    else
        f.setString(valor);
}

// ---------------------------------------------------------------------------------------------
// Fields

ReglasAzulejos::SalidaCodigo ReglasAzulejos::SalidaCodigoArticulo() {
    // An existing row's code cannot be changed here, so it is not checked.
    if (!Insertando()) return SalidaCodigo::Valido;
    const QString codigo = articulos_.fieldByName(kCodigo).asString().trimmed();
    const int raiz = TAp().RaizArticulo;
    try {
        // A code exactly as long as the company's article root is taken as a root. The data module
        // builds the full code from it, which replaces what was typed.
        if (codigo.length() == raiz) {
            QString nuevo;
            dm_.GeneraCodigoArticulo(codigo, nuevo);
            Pon(kCodigo, nuevo);
            return SalidaCodigo::Generado;
        }
        // A full code is refused when an article already has it.
        if (dm_.ExisteArticulo(codigo)) {
            Error(QStringLiteral("Articulo ya Existe ..."));
            return SalidaCodigo::Existe;
        }
    } catch (const std::exception& e) {
        // The save checks the code again; the field is not held meanwhile.
        qCWarning(lcPrecios) << "Código de azulejo" << codigo << ":" << e.what();
        Error(core::TextoExcepcion(e));
        return SalidaCodigo::Valido;
    }
    // A new code that is neither a root nor taken is accepted. When roots are in use, the user is
    // warned to keep codes uniform.
    if (raiz > 0) {
        Aviso(QStringLiteral("&Procure Generar Códigos homogeneos ..."));
        return SalidaCodigo::NoHomogeneo;
    }
    return SalidaCodigo::Valido;
}

// Reads the part's name from its view by code. Nothing means no such code.
std::optional<QString> ReglasAzulejos::NombreParte(Parte parte, const QString& codigo) const {
    const DatosParte d = Datos(parte);
    const auto v = UnaFila(dm_.DataFactu,
                           {QStringLiteral("select %1 from %2").arg(QLatin1String(d.nombre), QLatin1String(d.vista)),
                            QStringLiteral("where Codigo = :InCodigo")},
                           {{QStringLiteral("InCodigo"), fb::Value(codigo)}});
    if (v) return v->asString().trimmed();
    return std::nullopt;
}

std::optional<QString> ReglasAzulejos::SalidaParte(Parte parte) {
    const DatosParte d = Datos(parte);
    const QString codigo = Texto(QLatin1String(d.columna));
    // An empty code is no error: it returns an empty name, so the name on the card is cleared.
    if (codigo.isEmpty()) return QString();
    auto nombre = NombreParte(parte, codigo);
    // An unknown code is told to the user and still returns nothing, so the caller can leave the
    // name blank.
    if (!nombre) Error(QStringLiteral("%1 no Existe ...").arg(QLatin1String(d.texto)));
    return nombre;
}

// Uses the data module's lookups. An empty result from the lookup fails the check with the part's
// message.
bool ReglasAzulejos::CompruebaParte(Parte parte) {
    const DatosParte d = Datos(parte);
    const QString codigo = Texto(QLatin1String(d.columna));
    QString encontrado;
    switch (parte) {
        case Parte::Formato: dm_.BuscaFormato(codigo, encontrado); break;
        case Parte::Calidad: dm_.BuscaCalidad(codigo, encontrado); break;
        case Parte::Color: dm_.BuscaColor(codigo, encontrado); break;
    }
    if (encontrado.trimmed().isEmpty()) {
        Error(QStringLiteral("Error en %1 ...").arg(QLatin1String(d.texto)));
        return false;
    }
    return true;
}

// Supplier 0 never has a name, because the query excludes it.
QString ReglasAzulejos::NombreProveedor(qint32 codigo) const {
    const auto v =
        UnaFila(dm_.DataFactu,
                {QStringLiteral("select Denominacion from VProveedores"), QStringLiteral(" where Codigo = :InCodigo"),
                 QStringLiteral("   and coalesce(Codigo,0) <> 0")},
                {{QStringLiteral("InCodigo"), fb::Value(codigo)}});
    if (v) return v->asString().trimmed();
    return QString();
}

bool ReglasAzulejos::CompruebaProveedor(const QString& texto) {
    // The typed code is kept for searches and, while editing, put in Proveedor1 before it is
    // checked. A wrong supplier therefore still stays in the field, with a warning.
    const qint32 codigo = TIBFunciones::TextoToEntero(texto);
    dm_.ProveedorBusqueda = codigo;
    if (Editando()) articulos_.fieldByName(QStringLiteral("Proveedor1")).setInteger(codigo);
    if (codigo == 0 || NombreProveedor(codigo).isEmpty()) {
        Aviso(QStringLiteral("Proveedor con Error ..."));
        return false;
    }
    return true;
}

// Gives the unit name that existing articles of this type use. With several names, the first row
// returned is taken, and no match gives an empty text.
QString ReglasAzulejos::UnidadesDeTipo(const QString& tipo) const {
    const auto v = UnaFila(dm_.DataFactu,
                           {QStringLiteral("select Distinct NombreUnidades from Articulos"),
                            QStringLiteral(" where TrimM( Tipo ) = :InTipo"),
                            QStringLiteral("   and TrimM( NombreUnidades ) <> ''")},
                           {{QStringLiteral("InTipo"), fb::Value(tipo.trimmed())}});
    if (v) return v->asString().trimmed();
    return QString();
}

// The leading empty entry lets the type be left blank. The read is only a read and is not
// committed.
QStringList ReglasAzulejos::Tipos() const {
    QStringList tipos{QString()};
    fb::TransactionGuard guard(dm_.DataFactu);
    fb::Statement s(&dm_.DataFactu, &guard.transaction());
    s.setSql(QStringList{QStringLiteral("select Distinct Tipo from VAzulejo"), QStringLiteral(" where TrimM( Tipo ) <> ''")});
    for (s.execQuery(); !s.eof(); s.next()) tipos << s.field(0).asString().trimmed();
    s.close();
    return tipos;
}

// Parts are joined by single spaces after trimming, so an empty part leaves two spaces, for
// example "Roma  20x20 1ª Mate".
QString ReglasAzulejos::Denominacion(const QString& modelo, const QString& color, const QString& formato,
                                     const QString& calidad, const QString& tipo) {
    return QStringList{modelo.trimmed(), color.trimmed(), formato.trimmed(), calidad.trimmed(), tipo.trimmed()}.join(
        QLatin1Char(' '));
}

// VAT classes 1 to 5 map to the company's rates Iva1 to Iva5. Any other class gives nothing, and
// the save then leaves the VAT fields as they are.
std::optional<QString> ReglasAzulejos::TextoIva(int clase) {
    const TRegistroAp& a = TAp();
    const double tipos[] = {a.Iva1, a.Iva2, a.Iva3, a.Iva4, a.Iva5};
    if (clase < 1 || clase > 5) return std::nullopt;
    return QString::number(tipos[clase - 1]);
}

// ---------------------------------------------------------------------------------------------
// Save

bool ReglasAzulejos::ExisteParecido() const {
    // A part left empty goes as null, which equals nothing: such a tile is never a duplicate.
    const auto parte = [this](const char* campo) {
        const QString t = Texto(QLatin1String(campo));
        return t.isEmpty() ? fb::Value() : fb::Value(t);
    };
    // One match is enough. Every part is compared with "=", so the six fields must all match a
    // stored article.
    const auto v =
        UnaFila(dm_.DataFactu,
                {QStringLiteral("select CodigoArticulos from Articulos"), QStringLiteral(" where Modelo = :InModelo"),
                 QStringLiteral("   and Formato = :InFormato"), QStringLiteral("   and Calidad = :InCalidad"),
                 QStringLiteral("   and Color = :InColor"), QStringLiteral("   and Tipo = :InTipo"),
                 QStringLiteral("   and Proveedor1 = :InProveedor")},
                {{QStringLiteral("InModelo"), parte("Modelo")},
                 {QStringLiteral("InFormato"), parte("Formato")},
                 {QStringLiteral("InCalidad"), parte("Calidad")},
                 {QStringLiteral("InColor"), parte("Color")},
                 {QStringLiteral("InTipo"), parte("Tipo")},
                 {QStringLiteral("InProveedor"), parte("Proveedor1")}});
    return v.has_value();
}

// Runs in two phases. First the checks and defaults work on the row being typed, and every data
// field is copied. Then that row is cancelled and the copy is written on a freshly read row inside
// a guard on the dataset's own transaction. Each failure is told once and its result returned.
ReglasAzulejos::Resultado ReglasAzulejos::Graba(const Selectores& s) {
    TIBDataGet& a = articulos_;
    // With no row being edited or appended, there is nothing to save and nothing is told.
    if (!Editando()) return Resultado::SinEdicion;
    std::vector<std::pair<QString, fb::Value>> valores;
    bool alta = false;
    QString codigo;
    try {
        // What the focused field holds goes into the row first.
        emit a.updatingRecord();
        alta = Insertando();
        // Only a new tile is checked for a look-alike. A changed tile may keep matching its own
        // stored row.
        if (alta && ExisteParecido()) {
            Error(QStringLiteral("Articulo Aparentemente DUPLICADO ..."));
            return Resultado::Duplicado;
        }
        if (Texto(QStringLiteral("Proveedor1")).isEmpty()) {
            Error(QStringLiteral("Proveedor InCorrecto ..."));
            return Resultado::FaltaProveedor;
        }
        if (Texto(kCodigo).isEmpty()) {
            Error(QStringLiteral("Código Articulo InCorrecto ..."));
            return Resultado::FaltaCodigo;
        }
        const TRegistroAp& ap = TAp();
        // A missing FechaAlta gets the working date at midnight.
        if (a.fieldByName(QStringLiteral("FechaAlta")).isNull())
            a.fieldByName(QStringLiteral("FechaAlta"))
                .setDateTime(QDateTime(TIBFunciones::StrToDate(ap.FechaTrabajo), QTime(0, 0)));
        if (Texto(QStringLiteral("Compras")).isEmpty()) Pon(QStringLiteral("Compras"), ap.ComprasDefecto);
        if (Texto(QStringLiteral("Ventas")).isEmpty()) Pon(QStringLiteral("Ventas"), ap.VentasDefecto);
        // The code is trimmed and cut to 20 characters. The same value is written back, looked up
        // and kept after the save.
        codigo = a.fieldByName(kCodigo).asString().trimmed().left(20);
        // The company's default VAT class sets both the rate text and the class number.
        if (const auto iva = TextoIva(ap.IvaDefecto)) {
            Pon(QStringLiteral("Iva"), *iva);
            Pon(QStringLiteral("TipoIva"), QString::number(ap.IvaDefecto));
        }
        // The names as the leave checks find them; an unknown code is told, as leaving it tells.
        QString nombres[3];
        // Each part's name is looked up as leaving its field does. An unknown code is told, and an
        // empty code gives an empty name in the description.
        for (Parte p : {Parte::Color, Parte::Formato, Parte::Calidad})
            nombres[static_cast<int>(p) - 1] = SalidaParte(p).value_or(QString());
        // The built description is cut to 50 characters.
        Pon(QStringLiteral("Denominacion"), Denominacion(Texto(QStringLiteral("Modelo")), nombres[2], nombres[0],
                                                         nombres[1], Texto(QStringLiteral("Tipo")))
                                                .left(50));
        // An empty selector takes the first entry of its list: "Mts.", "Si", "No" and "Si".
        Pon(QStringLiteral("NombreUnidades"), s.Unidades.isEmpty() ? Unidades.first() : s.Unidades);
        Pon(QStringLiteral("Visible"), s.Visible.isEmpty() ? SiNo.first() : s.Visible);
        Pon(QStringLiteral("Obsoleto"), s.Obsoleto.isEmpty() ? NoSi.first() : s.Obsoleto);
        Pon(QStringLiteral("Stock"), s.Stock.isEmpty() ? SiNo.first() : s.Stock);
        Pon(kCodigo, codigo);
        // The stamp holds today's date at midnight and the working user.
        a.fieldByName(QStringLiteral("UPStamp")).setDateTime(QDateTime(core::Reloj::hoy(), QTime(0, 0)));
        a.fieldByName(QStringLiteral("UPUsuario")).setInteger(ap.CodigoUsuario);
        // Only a new tile gets the working period. A changed one keeps its own.
        if (alta) Pon(QStringLiteral("Periodo"), ap.Periodo);
        // Only data fields are copied. Other field kinds are left for the reopened dataset to
        // fill.
        for (int i = 0; i < a.fieldCount(); ++i) {
            const fb::Field& f = a.field(i);
            if (f.kind() == fb::FieldKind::Data) valores.emplace_back(f.name(), f.value());
        }
    } catch (const std::exception& e) {
        // The save is the card's command: told here, once, and the card stays open with what was typed.
        qCWarning(lcPrecios) << "Comprobando el azulejo:" << e.what();
        Error(core::TextoExcepcion(e));
        return Resultado::FalloBaseDatos;
    }

    // The row is written afresh: a new one appended, a changed one re-read and edited.
    const auto ponFila = [&] {
        a.close();
        SentenciaSQL sql;
        sql << QStringLiteral("Select * From Articulos") << QStringLiteral("where CodigoArticulos = :InCodigo");
        sql.Parametro(QStringLiteral("InCodigo"), fb::Value(codigo));
        AsignaSentencia(a, sql);
        a.open();
        if (alta) {
            a.append();
        } else {
            if (a.isEmpty()) throw fb::Error(QStringLiteral("Articulo No Existe ..."));
            a.edit();
        }
        for (const auto& [nombre, valor] : valores)
            if (fb::Field* f = a.findField(nombre)) f->setValue(valor);
    };

    // Dropping the typed row loses nothing, because its values are in the copy. A rollback of
    // whatever the transaction held follows, so the guard starts from a clean transaction.
    a.cancel();
    fb::Transaction* tr = a.transaction();
    if (tr && tr->active()) fb::rollbackQuietly(*tr);
    Resultado r = Resultado::Grabado;
    try {
        fb::TransactionGuard guard(*tr);
        // The code is checked again inside the save's transaction. A code taken since the field
        // was left writes nothing and gives CodigoExiste.
        if (alta && dm_.ExisteArticulo(codigo)) {
            r = Resultado::CodigoExiste;
        } else {
            ponFila();
            a.post();
            // The commit comes only after the post, so a refused post leaves nothing written.
            guard.commit();
        }
    } catch (const std::exception& e) {
        // The save is the card's command: told here, once, and the card stays open with what was typed.
        qCWarning(lcPrecios) << "Grabando el azulejo" << codigo << ":" << e.what();
        r = Resultado::FalloBaseDatos;
        Error(core::TextoExcepcion(e));
    }
    // This is told after the transaction has ended, and only the first failure's message is shown.
    if (r == Resultado::CodigoExiste) Error(QStringLiteral("Código Articulo Ya Existe ..."));
    // To refill the card, the transaction is ended, started again, and ponFila puts the copied
    // values back on a new or edited row.
    if (r != Resultado::Grabado) {
        // What was typed stays on the card, to be put right and saved again.
        try {
            if (tr && tr->active()) fb::rollbackQuietly(*tr);
            if (tr && !tr->active()) tr->start();
            ponFila();
        } catch (const std::exception& e) {
            // The save's failure has been told; this only loses the typing, which the log says.
            qCWarning(lcPrecios) << "Recuperando la fila del azulejo" << codigo << ":" << e.what();
        }
        return r;
    }

    // The saved code is where the reread tile list starts, and it becomes the data module's search
    // code.
    guardado_ = codigo;
    dm_.CodigoBusqueda = codigo;
    ReabreAzulejos();
    return Resultado::Grabado;
}

// Reads visible, non-obsolete tiles from the saved code on, in code order. A failure here is only
// logged, because the save has already committed.
void ReglasAzulejos::ReabreAzulejos() {
    TIBDataGet& v = DMVistas().VAzulejo;
    try {
        v.close();
        SentenciaSQL s;
        s << QStringLiteral("select * from VAzulejo") << QStringLiteral(" where Denominacion is not null")
          << QStringLiteral("   and CodigoArticulos >= :InCodigo") << QStringLiteral("   and TrimM( Obsoleto ) <> 'Si'")
          << QStringLiteral("   and TrimM( Visible ) <> 'No'") << QStringLiteral("Order By CodigoArticulos");
        s.Parametro(QStringLiteral("InCodigo"), fb::Value(guardado_));
        AsignaSentencia(v, s);
        v.Abre();
        if (v.active()) v.GuardaTope();
    } catch (const std::exception& e) {
        // The tile is saved and committed; only the list behind the card is not read again.
        qCWarning(lcPrecios) << "Reabriendo los azulejos desde" << guardado_ << ":" << e.what();
    }
}

// Leaving the card drops any row still being typed. A failure there is logged so the card can
// still close.
void ReglasAzulejos::Cierra() {
    try {
        if (Editando()) articulos_.Cancela();
    } catch (const std::exception& e) {
        // The card is going and nothing of the row was posted: closing must not be stopped.
        qCWarning(lcPrecios) << "Cancelando la fila del azulejo:" << e.what();
    }
}
