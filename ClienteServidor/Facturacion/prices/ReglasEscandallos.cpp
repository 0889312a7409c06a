/*
 * Rules of the bill-of-materials lines, kept apart from their window. The code builds and runs the
 * query that fills the shared lines dataset for one product and view, looks up components and
 * production lines, and fills the defaults and key of a line being inserted. It also copies lines
 * between products, or through the application's list of copied rows. Each write of several rows
 * runs in one TransactionGuard committed only at the end, while each lookup opens its own short
 * transaction and commits it after reading. Copia and Pega share TAp().PortapapelesFilas, where
 * each entry is one row's CamposCopia values joined by FilasPortapapeles.
 */
#include "ClienteServidor/Facturacion/prices/ReglasEscandallos.h"

#include <vector>

#include "ClienteServidor/Facturacion/datamodules/modulos/FormatosNumericos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/prices/AyudasPrecios.h"
#include "ClienteServidor/Facturacion/prices/RegistroPrecios.h"
#include "IBObjetos/core/FilasPortapapeles.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "IBObjetos/print/IBQReportGet.h"

using AyudasPrecios::Columna;
using AyudasPrecios::EnEdicion;

namespace {

// "Si" and "No" are the flag values written to Visible and Facturable; RellenaComponente also
// compares the article's Producto against "No".
const QString kSi = QStringLiteral("Si");
const QString kNo = QStringLiteral("No");

// Shows an error dialog through the shared message service; the callers log to lcPrecios
// themselves before calling it.
void Error(const QString& texto) { core::mensaje(core::TipoMensaje::Error, texto); }

fb::Field& Campo(TIBDataGet& d, const char* nombre) { return d.fieldByName(QLatin1String(nombre)); }

// The columns a copy from another product carries over (the machine flag stays behind).
const QStringList kCopiadosDe = {
    QStringLiteral("Articulo"), QStringLiteral("Denominacion"), QStringLiteral("Unidades"),
    QStringLiteral("Visible"),  QStringLiteral("Facturable"),   QStringLiteral("Linea"),
    QStringLiteral("MaquinaPro"), QStringLiteral("ManoObra"),   QStringLiteral("Tipo"),
    QStringLiteral("Medidas"),  QStringLiteral("Observaciones"), QStringLiteral("Idioma")};

// An insert of a new line of :InProducto with those columns as parameters; the key is drawn from
// the lines' generator, the one the key procedure reads.
QString InsertaLinea(const QStringList& columnas) {
    // Each column gets a parameter named "In" plus the column, e.g. {Articulo, Unidades} gives
    // "insert into Escandallos ( Primario, Producto, Articulo, Unidades ) values ( Gen_Id(
    // GeEscandallos, 1 ), :InProducto, :InArticulo, :InUnidades )", and callers set the parameters
    // by those same names.
    QStringList parametros;
    for (const QString& c : columnas) parametros << QStringLiteral(":In") + c;
    return QStringLiteral("insert into Escandallos ( Primario, Producto, ") + columnas.join(QStringLiteral(", ")) +
           QStringLiteral(" ) values ( Gen_Id( GeEscandallos, 1 ), :InProducto, ") +
           parametros.join(QStringLiteral(", ")) + QStringLiteral(" )");
}

}  // namespace

// These 15 columns, in this order, are the join order of Copia and the count Pega checks every
// entry against; Pega drops the first two, Primario and Producto.
const QStringList& ReglasEscandallos::CamposCopia() {
    static const QStringList campos = {
        QStringLiteral("Primario"),   QStringLiteral("Producto"), QStringLiteral("Articulo"),
        QStringLiteral("Denominacion"), QStringLiteral("Unidades"), QStringLiteral("Visible"),
        QStringLiteral("Linea"),      QStringLiteral("Maquina"),  QStringLiteral("ManoObra"),
        QStringLiteral("Tipo"),       QStringLiteral("Medidas"),  QStringLiteral("Observaciones"),
        QStringLiteral("MaquinaPro"), QStringLiteral("Idioma"),   QStringLiteral("Facturable")};
    return campos;
}

ReglasEscandallos::ReglasEscandallos(TDMFactu& dm, TDMProcesos& procesos, TIBDataGet& lineas)
    : dm_(dm), procesos_(procesos), lineas_(lineas) {}

SentenciaSQL ReglasEscandallos::Sentencia(const QString& producto, quint8 vista, int idioma, const TiposPro& tipos) {
    SentenciaSQL s;
    s << QStringLiteral("select ES.* from Escandallos Es, Articulos Ar")
      << QStringLiteral("where Es.Producto = :InCodigoProducto") << QStringLiteral("  and Ar.CodigoArticulos = ES.Articulo");
    s.Parametro(QStringLiteral("InCodigoProducto"), fb::Value(producto));
    switch (vista) {
        case Materiales:
            s << QStringLiteral("  and ( Ar.TipoPro = :InTipoPro or TrimM( Ar.TipoPro ) = '' )");
            s.Parametro(QStringLiteral("InTipoPro"), fb::Value(tipos.Material));
            break;
        case Operaciones:
            s << QStringLiteral("  and Ar.TipoPro = :InTipoPro");
            s.Parametro(QStringLiteral("InTipoPro"), fb::Value(tipos.Operacion));
            break;
        case Ventas:
            s << QStringLiteral("  and Ar.TipoPro = :InTipoPro");
            s.Parametro(QStringLiteral("InTipoPro"), fb::Value(tipos.Ventas));
            // Only the Ventas view filters by language: Ingles gives Idioma 1, Frances gives 2,
            // and any other value gives the z(Es.Idioma) = 0 condition.
            if (idioma == Ingles)
                s << QStringLiteral("  and Es.Idioma = 1");
            else if (idioma == Frances)
                s << QStringLiteral("  and Es.Idioma = 2");
            else
                s << QStringLiteral("  and z(Es.Idioma) = 0");
            break;
        default: break;
    }
    // Lines are listed by key within the product, which is also the order CopiaDe copies them in.
    s << QStringLiteral("order by Producto, Primario");
    return s;
}

// Pending edits are cancelled before the close, and the dataset's own transaction, if still
// active, is rolled back, so the new statement opens in a fresh transaction instead of one left by
// the previous load.
void ReglasEscandallos::Carga(const QString& producto, quint8 vista, int idioma, const TiposPro& tipos) {
    TIBDataGet& l = lineas_;
    try {
        if (EnEdicion(l)) l.cancel();
        l.close();
        if (fb::Transaction* tr = l.transaction(); tr && tr->active()) fb::rollbackQuietly(*tr);
        AsignaSentencia(l, Sentencia(producto, vista, idioma, tipos));
        l.open();
    } catch (const std::exception& e) {
        qCWarning(lcPrecios) << "Cargando el escandallo de" << producto << ":" << e.what();
        // The list stays empty; the user is told why.
        Error(core::TextoExcepcion(e));
    }
}

// Compares the trimmed Producto column with "Pn"; an article that is not found gives false, the
// same as any other kind.
bool ReglasEscandallos::EsProductoNivel(const QString& producto) {
    fb::TransactionGuard guard(dm_.DataFactu);
    fb::Statement s(&dm_.DataFactu, &guard.transaction());
    s.setSql(QStringList{QStringLiteral("select Producto from Articulos"),
                         QStringLiteral(" where CodigoArticulos = :InCodigoArticulos")});
    s.param(QStringLiteral("InCodigoArticulos")).setString(producto);
    s.execQuery();
    const bool nivel = !s.eof() && s.field(0).asString().trimmed() == QLatin1String("Pn");
    s.close();
    guard.commit();
    return nivel;
}

std::optional<ReglasEscandallos::Componente> ReglasEscandallos::BuscaComponente(const QString& codigo,
                                                                                 bool nivelSuperior) {
    // A blank code is refused before any query runs.
    if (codigo.trimmed().isEmpty()) return std::nullopt;
    fb::TransactionGuard guard(dm_.DataFactu);
    fb::Statement s(&dm_.DataFactu, &guard.transaction());
    // A top-level product is never a component; an ordinary product takes no product either.
    QStringList sql{QStringLiteral("select Denominacion, Producto, Tipo from Articulos"),
                    QStringLiteral("where CodigoArticulos = :InCodigo"),
                    QStringLiteral("  and TrimM(Producto) <> 'Pn'")};
    // Only for an ordinary product (nivelSuperior false) are articles with Producto "Si" excluded
    // as well; a top-level product may take them.
    if (!nivelSuperior) sql << QStringLiteral("  and TrimM(Producto) <> 'Si'");
    s.setSql(sql);
    s.param(QStringLiteral("InCodigo")).setString(codigo);
    s.execQuery();
    std::optional<Componente> c;
    // An article found with a blank description counts as not found; the code is kept as typed,
    // and Producto is trimmed so that RellenaComponente can compare it with "No".
    if (!s.eof() && !s.field(0).asString().trimmed().isEmpty())
        c = Componente{codigo, s.field(0).asString(), s.field(1).asString().trimmed(), s.field(2).asString()};
    s.close();
    guard.commit();
    return c;
}

void ReglasEscandallos::RellenaComponente(const Componente& c, quint8 vista, bool moldes) {
    TIBDataGet& l = lineas_;
    Campo(l, "Denominacion").setString(c.Denominacion);
    // Tipo is copied only when moldes is set; otherwise the line keeps the Tipo it had.
    if (moldes) Campo(l, "Tipo").setString(c.Tipo);
    Campo(l, "Unidades").setFloat(vista == Ventas ? 0.0 : 1.0);
    Campo(l, "Visible").setString(kSi);
    // Only an article whose Producto is exactly "No" gives a non-invoiceable line; a blank
    // Producto or any other value gives "Si".
    Campo(l, "Facturable").setString(c.Producto == kNo ? kNo : kSi);
}

std::optional<QString> ReglasEscandallos::DenominacionLinea(qint32 codigo) {
    fb::TransactionGuard guard(dm_.DataFactu);
    fb::Statement s(&dm_.DataFactu, &guard.transaction());
    s.setSql(QStringList{QStringLiteral("select Denominacion from LineasPro"),
                         QStringLiteral("where CodigoLinea = :InCodigo")});
    s.param(QStringLiteral("InCodigo")).setInteger(codigo);
    s.execQuery();
    std::optional<QString> nombre;
    // A blank description counts as no line, so the caller gets the same result as for an unknown
    // code.
    if (!s.eof() && !s.field(0).asString().trimmed().isEmpty()) nombre = s.field(0).asString();
    s.close();
    guard.commit();
    return nombre;
}

void ReglasEscandallos::PreparaNuevaLinea() {
    TIBDataGet& l = lineas_;
    // Only a row being inserted gets defaults; in edit or browse state nothing changes.
    if (l.state() != fb::DataSetState::Insert) return;
    Campo(l, "Visible").setString(kSi);
    Campo(l, "Facturable").setString(kNo);
    Campo(l, "ManoObra").setString(QString());
    Campo(l, "Maquina").setString(QString());
}

std::optional<qint32> ReglasEscandallos::NuevaClave() {
    try {
        procesos_.Ejecuta(procesos_.SPNuevoEscandallos);
        // The procedure's COD output is read as a double and rounded to the nearest integer before
        // narrowing, e.g. 41.9999 becomes 42.
        return static_cast<qint32>(qRound64(procesos_.SPNuevoEscandallos.Salida(QStringLiteral("COD")).asDouble()));
    } catch (const std::exception& e) {
        // Nothing is inserted without a key; the caller tells the user ("Error Grabando Escandallos ...").
        qCWarning(lcPrecios) << "Sin clave para la linea de escandallo:" << e.what();
        return std::nullopt;
    }
}

bool ReglasEscandallos::PreparaGrabacion(const QString& producto, int idioma, qint32 claveLiberada) {
    TIBDataGet& l = lineas_;
    // A row that is only being edited keeps its key, product and language; returning true lets the
    // post go on.
    if (l.state() != fb::DataSetState::Insert) return true;
    // A non-zero claveLiberada is used as it is and no key is drawn; 0 means a new key is drawn
    // from the procedure.
    if (claveLiberada != 0) {
        Campo(l, "Primario").setInteger(claveLiberada);
    } else {
        const std::optional<qint32> clave = NuevaClave();
        if (!clave) {
            Error(QStringLiteral("Error Grabando Escandallos ..."));
            return false;
        }
        Campo(l, "Primario").setInteger(*clave);
    }
    Campo(l, "Producto").setString(producto);
    // Espanyol, or any other value, leaves Idioma as it was.
    if (idioma == Ingles || idioma == Frances) Campo(l, "Idioma").setInteger(idioma);
    return true;
}

int ReglasEscandallos::CopiaDe(const QString& origen, const QString& destino) {
    try {
        // One transaction for the whole copy: a failure half-way copies nothing.
        fb::TransactionGuard guard(dm_.DataFactu);
        // All source rows are read into memory and the cursor is closed before any insert, so the
        // inserts never feed back into the reading loop, even when origen equals destino.
        std::vector<std::vector<fb::Value>> filas;
        {
            fb::Statement s(&dm_.DataFactu, &guard.transaction());
            s.setSql(QStringList{QStringLiteral("select * from Escandallos"), QStringLiteral("where Producto = :InProducto"),
                                 QStringLiteral("order by Primario")});
            s.param(QStringLiteral("InProducto")).setString(origen);
            for (s.execQuery(); !s.eof(); s.next()) {
                std::vector<fb::Value> fila;
                // Fields are looked up in upper case, as the select's column names come back; each
                // row's values follow kCopiadosDe, which the insert's parameters also follow.
                for (const QString& c : kCopiadosDe) fila.push_back(s.field(c.toUpper()));
                filas.push_back(std::move(fila));
            }
            s.close();
        }
        fb::Statement i(&dm_.DataFactu, &guard.transaction());
        i.setSql(InsertaLinea(kCopiadosDe));
        // One statement is executed once per row, and each new line draws its key from the
        // generator, so the existing lines of destino stay and the copies are appended.
        for (const std::vector<fb::Value>& fila : filas) {
            i.param(QStringLiteral("InProducto")).setString(destino);
            for (qsizetype k = 0; k < kCopiadosDe.size(); ++k)
                i.param(QStringLiteral("In") + kCopiadosDe[k]).setValue(fila[static_cast<size_t>(k)]);
            i.execQuery();
        }
        guard.commit();
        // The count is the number of rows read; when origen has no lines the result is 0, and the
        // empty transaction still commits.
        return static_cast<int>(filas.size());
    } catch (const std::exception& e) {
        // The command's one transaction rolled back: nothing of it is written; told here, once.
        qCWarning(lcPrecios) << "Copiando el escandallo de" << origen << "a" << destino << ":" << e.what();
        Error(core::TextoExcepcion(e));
        return -1;
    }
}

void ReglasEscandallos::Copia(const QList<int>& marcas) {
    // The shared list is emptied even when the call then returns early, so a refused copy leaves
    // nothing to paste.
    QStringList& copiadas = TAp().PortapapelesFilas;
    copiadas.clear();
    TIBDataGet& l = lineas_;
    if (!l.active() || marcas.isEmpty() || EnEdicion(l)) return;
    // The current position is remembered and restored after the marks are visited, so the user's
    // row stays current.
    const int vuelta = l.bookmark();
    for (int marca : marcas) {
        l.gotoBookmark(marca);
        QStringList valores;
        for (const QString& c : CamposCopia()) {
            const fb::Field& f = l.fieldByName(c);
            // A null field is stored as an empty string, and Pega turns every empty piece back
            // into a null value, so empty strings and nulls are pasted alike.
            valores << (f.isNull() ? QString() : f.value().asString());
        }
        copiadas << FilasPortapapeles::Une(valores);
    }
    l.gotoBookmark(vuelta);
}

int ReglasEscandallos::Pega(const QString& producto) {
    const QStringList entradas = TAp().PortapapelesFilas;
    if (entradas.isEmpty()) return 0;
    // The key and the product are given anew.
    const QStringList columnas = CamposCopia().mid(2);
    try {
        // Every entry is checked before the transaction opens, so a single entry with the wrong
        // piece count pastes nothing; the thrown error takes the failure path below.
        for (const QString& entrada : entradas)
            if (FilasPortapapeles::Separa(entrada).size() != CamposCopia().size())
                throw fb::Error(QStringLiteral("Las Lineas alojadas en el Portapapeles no corresponden a esta Tabla, "
                                               "no se ha Pegado ninguna ..."));
        fb::TransactionGuard guard(dm_.DataFactu);
        fb::Statement i(&dm_.DataFactu, &guard.transaction());
        i.setSql(InsertaLinea(columnas));
        for (const QString& entrada : entradas) {
            const QStringList piezas = FilasPortapapeles::Separa(entrada).mid(2);
            i.param(QStringLiteral("InProducto")).setString(producto);
            // Example: an entry whose Linea piece is empty sets :InLinea to a null value, not to
            // an empty string.
            for (qsizetype k = 0; k < columnas.size(); ++k)
                i.param(QStringLiteral("In") + columnas[k])
                    .setValue(piezas[k].isEmpty() ? fb::Value() : fb::Value(piezas[k]));
            i.execQuery();
        }
        guard.commit();
    } catch (const std::exception& e) {
        // The command's one transaction rolled back: nothing of it is written; told here, once.
        qCWarning(lcPrecios) << "Pegando lineas de escandallo en" << producto << ":" << e.what();
        Error(core::TextoExcepcion(e));
        return -1;
    }
    return static_cast<int>(entradas.size());
}

void ReglasEscandallos::PreparaListado(IBQReportGet& listado, FuenteDatos& fuente, const QString& producto) {
    listado.DataSource = &fuente;
    listado.TituloListado = QStringLiteral("LISTADO ESCANDALLOS, KITS, PAQUETES");
    listado.CondicionesA = QStringList{QStringLiteral("Producto: ") + producto};
    listado.GetCamposReport.Clear();
    Columna(listado, fuente, QStringLiteral("Articulo"), QStringLiteral("Articulo"), tpSinPicture, 11);
    Columna(listado, fuente, QStringLiteral("Denominacion"), QStringLiteral("Denominación"), tpSinPicture, 30);
    // When the configured units format is tpSinPicture, the Unidades column falls back to two
    // decimals.
    const TTipoPicture unidades =
        Formatos().TipoPictureUnidadesLV == tpSinPicture ? tpDecimal2 : Formatos().TipoPictureUnidadesLV;
    Columna(listado, fuente, QStringLiteral("Unidades"), QStringLiteral("Unidades"), unidades, 12);
    Columna(listado, fuente, QStringLiteral("Visible"), QStringLiteral("Vis."), tpSinPicture, 4);
}
