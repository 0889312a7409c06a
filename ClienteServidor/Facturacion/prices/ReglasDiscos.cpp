/*
 * Pages through the articles of the current period joined with their stock rows, opens a typed
 * code for editing or as a new row, proposes VAT, launch date and family prices into the row being
 * typed, and saves it. Paging takes two steps: BuscaRango reads one page's worth of distinct codes
 * in a direction, then Lee reopens FDiscos on its own transaction TDiscos over that code range,
 * with dm_.CodigoBusqueda as the shared starting code. Graba copies the typed row into a Disco in
 * the order of Campos and writes the article, its warehouse minimums and its cost in one separate
 * transaction. Afterwards the typed row is cancelled and the page is read again from the saved
 * code.
 */
#include "ClienteServidor/Facturacion/prices/ReglasDiscos.h"

#include <QDateTime>

#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/prices/AyudasPrecios.h"
#include "ClienteServidor/Facturacion/prices/RegistroPrecios.h"
#include "IBObjetos/core/FuncionesFechas.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace {

// Every message the user gets from this file goes out here as an error; the log warnings beside it
// are separate.
void Error(const QString& texto) { core::mensaje(core::TipoMensaje::Error, texto); }

// The key column of Articulos, used to read the current row's code and, through Campos, to find it
// in a Disco.
const QString kCodigo = QStringLiteral("CodigoArticulos");

// One statement on the work's transaction, its parameters taken by name from the list.
void Corre(fb::Attachment& db, fb::Transaction& tr, const QStringList& lineas,
           const std::vector<std::pair<QString, fb::Value>>& parametros) {
    // The statement runs on the caller's transaction, so several calls commit or fail together;
    // its result is never read.
    fb::Statement s(&db, &tr);
    s.setSql(lineas);
    for (const auto& [nombre, valor] : parametros) s.param(nombre).setValue(valor);
    s.execQuery();
}

// A null counts as zero, so a blank price is written as 0.0 and not as null.
double Numero(const fb::Value& v) { return v.isNull() ? 0.0 : v.asDouble(); }

using Parametros = std::vector<std::pair<QString, fb::Value>>;

// The record's own columns, which both saves write, followed by what each save adds.
Parametros Datos(const ReglasDiscos::Disco& d, const fb::Value& codigo, Parametros extra) {
    // The parameter names are those of the insert and update statements, so the row's Proveedor1
    // goes out as Proveedor. Only PrecioTarifaActiva is forced to a number; every other value
    // passes as the row held it, null included.
    Parametros p{{"CodigoArticulos", codigo},
                 {"Denominacion", d["Denominacion"]},
                 {"Referencia", d["Referencia"]},
                 {"Barras", d["Barras"]},
                 {"Proveedor", d["Proveedor1"]},
                 {"Familia", d["Familia"]},
                 {"TarifaActiva", d["TarifaActiva"]},
                 {"PrecioTarifaActiva", fb::Value(Numero(d["PrecioTarifaActiva"]))},
                 {"Iva", d["Iva"]},
                 {"Soporte", d["Soporte"]},
                 {"Estilo", d["Estilo"]},
                 {"Afive", d["Afive"]},
                 {"Garantia", d["Garantia"]},
                 {"Oferta", d["Oferta"]},
                 {"Obs1", d["Obs1"]},
                 {"TipoIva", d["TipoIva"]},
                 {"Minimos", d["Minimos"]}};
    // Inserta appends its default flags here, and Modifica appends FechaAlta.
    for (auto& e : extra) p.push_back(std::move(e));
    return p;
}

// The cost goes on the period's stock row, which exists once the article does.
void GrabaCoste(fb::Attachment& db, fb::Transaction& tr, const ReglasDiscos::Disco& d, const fb::Value& codigo) {
    // Only the stock row of the application's current period is touched; when no row matches,
    // nothing is written and no error is raised.
    Corre(db, tr,
          {"update Stocks", "   set PrecioUltimaC = :InPrecioUltimaC", " where CodigoStocks = :InCodigoStocks",
           "   and Periodo = :InPeriodo"},
          {{"InPrecioUltimaC", fb::Value(Numero(d["PrecioUltimaC"]))},
           {"InCodigoStocks", codigo},
           {"InPeriodo", fb::Value(TAp().Periodo)}});
}

}  // namespace

// This order fixes the positions in Disco::Valores: Copia fills them in this order and operator[]
// finds them by indexOf, so a column missing here reads as null in every save.
const QStringList ReglasDiscos::Campos = {
    "CodigoArticulos", "Denominacion", "Referencia", "Barras",         "Actuales1",   "Minimos1",  "Historico1",
    "Actuales2",       "Minimos2",     "Historico2", "FechaAlta",      "Proveedor1",  "Familia",   "TarifaActiva",
    "PrecioUltimaC",   "PrecioTarifaActiva",         "FechaUltimaCompra",             "FechaUltimaVenta",
    "HistoricoC",      "HistoricoV",   "Iva",        "Soporte",        "Estilo",      "Afive",     "Garantia",
    "Oferta",          "UnidadesI",    "Obs1",       "Minimos",        "Maximos",     "UnidadesA", "TipoIva"};

// The list reads through its own transaction TDiscos, apart from the short transactions opened by
// the look-ups and saves.
ReglasDiscos::ReglasDiscos(TDMFactu& dm) : TDiscos(&dm.DataFactu), FDiscos(&dm.DataFactu, &TDiscos), dm_(dm) {
    FDiscos.setObjectName(QStringLiteral("FDiscos"));
    FDiscos.NombreTabla = QStringLiteral("Articulos");
    FDiscos.FilasPagina = FilasPagina;
    FDiscos.TipoTransaccion = ttCommit;
    FDiscos.deleteSql = {QStringLiteral("delete from Articulos"),
                         QStringLiteral("where CodigoArticulos = :CodigoArticulos")};
}

ReglasDiscos::~ReglasDiscos() {
    try {
        // What was saved was committed by its save; a record being typed is dropped, and the
        // transaction ends rolled back.
        if (FDiscos.active()) {
            FDiscos.Cancela();
            FDiscos.close();
        }
    } catch (const std::exception& e) {
        // A destructor: nothing may leave it, and nothing of the list was pending.
        qCWarning(lcPrecios) << "Cerrando los discos:" << e.what();
    }
}

// ---------------------------------------------------------------------------------------------
// Pages

SentenciaSQL ReglasDiscos::SentenciaCodigos(Sentido s, const QString& codigo) {
    // Only codes are read, FilasPagina of them. For example, Siguiente from "A100" gives the codes
    // above A100 in ascending order, while Anterior and Ultima read in descending order so that
    // the codes nearest the starting point, or nearest the end, come first.
    SentenciaSQL q;
    q << QStringLiteral("select first %1 distinct CodigoArticulos from Articulos").arg(FilasPagina);
    switch (s) {
        case Sentido::Desde: q << QStringLiteral(" where CodigoArticulos >= :InCodigoArticulos"); break;
        case Sentido::Siguiente: q << QStringLiteral(" where CodigoArticulos > :InCodigoArticulos"); break;
        case Sentido::Anterior: q << QStringLiteral(" where CodigoArticulos < :InCodigoArticulos"); break;
        case Sentido::Ultima: break;
    }
    // Ultima has no where clause, so it takes no parameter.
    if (s != Sentido::Ultima) q.Parametro(QStringLiteral("InCodigoArticulos"), fb::Value(codigo));
    const bool atras = s == Sentido::Anterior || s == Sentido::Ultima;
    q << (atras ? QStringLiteral(" order by CodigoArticulos desc") : QStringLiteral(" order by CodigoArticulos"));
    return q;
}

SentenciaSQL ReglasDiscos::SentenciaPagina(const Rango& r, const QString& periodo) {
    SentenciaSQL q;
    // The 1 and 2 stock columns come back as constant zeros. The join keeps only articles with a
    // name and a stock row for the given period.
    q << QStringLiteral(
             "Select CodigoArticulos,AR.Denominacion,AR.Referencia,AR.Barras, 0.0 as Actuales1, 0.0 as Minimos1, 0.0 as "
             "Historico1, 0.0 as Actuales2, 0.0 as Minimos2, 0.0 as Historico2,ExtractDate( AR.FechaAlta ) as "
             "FechaAlta,AR.Proveedor1,AR.Familia,AR.TarifaActiva,ST.PrecioUltimaC,AR.PrecioTarifaActiva,ST."
             "FechaUltimaCompra ,ST.FechaUltimaVenta,AR.Iva,AR.Soporte,AR.Estilo,AR.Afive,AR.Garantia,AR.Oferta,ST."
             "UnidadesI,AR.Obs1,AR.Maximos, AR.Minimos, ST.UnidadesA, ST.HistoricoV, ST.HistoricoC, AR.TipoIva  from "
             "Articulos AR, Stocks ST")
      << QStringLiteral("where ( AR.Denominacion is not null ) ")
      << QStringLiteral("  and AR.CodigoArticulos = ST.CodigoStocks") << QStringLiteral("  and ST.Periodo = :InPeriodo")
      << QStringLiteral("  and AR.CodigoArticulos >= :InInicio") << QStringLiteral("  and AR.CodigoArticulos <= :InFin")
      << QStringLiteral("Order By CodigoArticulos");
    q.Parametro(QStringLiteral("InPeriodo"), fb::Value(periodo));
    q.Parametro(QStringLiteral("InInicio"), fb::Value(r.Inicio));
    q.Parametro(QStringLiteral("InFin"), fb::Value(r.Fin));
    return q;
}

std::optional<ReglasDiscos::Rango> ReglasDiscos::BuscaRango(Sentido s, const QString& codigo) {
    QStringList codigos;
    try {
        fb::TransactionGuard guard(dm_.DataFactu);
        fb::Statement q(&dm_.DataFactu, &guard.transaction());
        AsignaSentencia(q, SentenciaCodigos(s, codigo));
        // The codes are gathered in a short transaction of its own, committed once they are read.
        for (q.execQuery(); !q.eof(); q.next()) codigos << q.field(0).asString();
        q.close();
        guard.commit();
    } catch (const fb::Error& e) {
        qCWarning(lcPrecios) << "Buscando la página de discos desde" << codigo << ":" << e.message();
        // The page stays as it was; the user is told why.
        Error(core::TextoExcepcion(e));
        return std::nullopt;
    }
    // When there are no codes in that direction, the caller gets nothing and no message, unlike a
    // read failure.
    if (codigos.isEmpty()) return std::nullopt;
    const bool atras = s == Sentido::Anterior || s == Sentido::Ultima;
    // Descending reads give the range reversed. For example, Anterior from "B" reading
    // "A9","A8",…,"A1" gives Rango{"A1","A9"}, so Lee always gets Inicio ≤ Fin.
    return atras ? Rango{codigos.last(), codigos.first()} : Rango{codigos.first(), codigos.last()};
}

void ReglasDiscos::Lee(const Rango& r) {
    try {
        // A pending row is dropped first, and TDiscos is rolled back before it is started again,
        // so the new page sees what saves committed since the last read.
        FDiscos.Cancela();
        FDiscos.close();
        if (TDiscos.active()) TDiscos.rollback();
        AsignaSentencia(FDiscos, SentenciaPagina(r, TAp().Periodo));
        if (!TDiscos.active()) TDiscos.start();
        FDiscos.open();
        // Formats are set only after open, because the fields exist only then; a field that is
        // missing is skipped.
        for (const char* c : {"Actuales1", "Actuales2", "Minimos1", "Minimos2", "Historico1", "Historico2", "HistoricoC",
                              "HistoricoV", "UnidadesI"})
            if (fb::Field* f = FDiscos.findField(QLatin1String(c))) f->displayFormat = QStringLiteral("##,###");
        for (const char* c : {"PrecioUltimaC", "PrecioTarifaActiva"})
            if (fb::Field* f = FDiscos.findField(QLatin1String(c))) f->displayFormat = QStringLiteral("##,##0.00");
        FDiscos.LanzaAlMover();
    } catch (const std::exception& e) {
        qCWarning(lcPrecios) << "Leyendo la página de discos:" << e.what();
        // The list stays empty; the user is told why.
        Error(core::TextoExcepcion(e));
    }
}

bool ReglasDiscos::CargaPagina() {
    const auto r = BuscaRango(Sentido::Desde, dm_.CodigoBusqueda);
    // With no range found, the list is still reread, so it is left empty rather than showing the
    // old page; the result tells which case happened.
    Lee(r.value_or(Rango{}));
    return r.has_value();
}

bool ReglasDiscos::PaginaSiguiente() {
    // The new page starts from the current row's code, which need not be the last one on the page.
    if (FDiscos.active() && !FDiscos.isEmpty()) dm_.CodigoBusqueda = FDiscos.fieldByName(kCodigo).asString().trimmed();
    const auto r = BuscaRango(Sentido::Siguiente, dm_.CodigoBusqueda);
    // With nothing further, the page and the updated CodigoBusqueda stay as they are.
    if (!r) return false;
    Lee(*r);
    return true;
}

bool ReglasDiscos::PaginaAnterior() {
    if (FDiscos.active() && !FDiscos.isEmpty()) dm_.CodigoBusqueda = FDiscos.fieldByName(kCodigo).asString().trimmed();
    const auto r = BuscaRango(Sentido::Anterior, dm_.CodigoBusqueda);
    if (!r) return false;
    Lee(*r);
    // The cursor goes to the row nearest the page just left.
    if (FDiscos.active()) FDiscos.last();
    return true;
}

bool ReglasDiscos::UltimaPagina() {
    const auto r = BuscaRango(Sentido::Ultima, QString());
    Lee(r.value_or(Rango{}));
    if (FDiscos.active()) FDiscos.last();
    return r.has_value();
}

// ---------------------------------------------------------------------------------------------
// Editing

bool ReglasDiscos::EnEdicion() const { return AyudasPrecios::EnEdicion(FDiscos); }

ReglasDiscos::Apertura ReglasDiscos::AbreCodigo(const QString& texto) {
    // Codes are cut to 20 characters before any use.
    const QString codigo = texto.left(20);
    if (codigo.trimmed().isEmpty()) return Apertura::Nada;
    dm_.CodigoBusqueda = codigo;
    CargaPagina();
    // Lee failed and has already told the user.
    if (!FDiscos.active()) return Apertura::Nada;
    FDiscos.first();
    // The page starts at the first code at or after the typed one, so only an exact match is
    // edited. For example, typing "X1" when the first code is "X10" opens a new row "X1".
    if (!FDiscos.isEmpty() && FDiscos.fieldByName(kCodigo).asString().trimmed() == codigo.trimmed()) {
        FDiscos.Modifica();
        return Apertura::Edicion;
    }
    FDiscos.Nuevo();
    FDiscos.fieldByName(kCodigo).setString(codigo.trimmed());
    // A new row takes the application's default VAT class and its rate.
    PonTipoIva(QString::number(TAp().IvaDefecto));
    return Apertura::Nuevo;
}

std::optional<QString> ReglasDiscos::IvaDeClase(const QString& clase) {
    const TRegistroAp& a = TAp();
    // Class n takes Iva<n> of the application record. For example, "3" gives Iva3 as text, while
    // "0", "6" or "abc" give nothing.
    const double tipos[] = {a.Iva1, a.Iva2, a.Iva3, a.Iva4, a.Iva5};
    bool ok = false;
    const int n = clase.trimmed().toInt(&ok);
    if (!ok || n < 1 || n > 5) return std::nullopt;
    return fb::Value(tipos[n - 1]).asString();
}

void ReglasDiscos::PonTipoIva(const QString& clase) {
    // TipoIva and Iva are written together, and only while editing with a valid class, so they
    // never disagree.
    if (!EnEdicion()) return;
    const auto iva = IvaDeClase(clase);
    if (!iva) return;
    FDiscos.fieldByName(QStringLiteral("TipoIva")).setString(clase.trimmed());
    FDiscos.fieldByName(QStringLiteral("Iva")).setString(*iva);
}

void ReglasDiscos::FechaLanzamiento() {
    // Only a new row with no date gets one: the working date at midnight.
    if (FDiscos.state() != fb::DataSetState::Insert) return;
    fb::Field& f = FDiscos.fieldByName(QStringLiteral("FechaAlta"));
    if (!f.isNull()) return;
    try {
        f.setDateTime(QDateTime(FuncionesFechas::StrToDate(TAp().FechaTrabajo), QTime(0, 0)));
    } catch (const fb::Error& e) {
        // Only the proposed launch date: told, and the field stays empty to be typed.
        dm_.TrataErrorBaseDatos(QStringLiteral("Error en Fecha Lanzamiento ..."), nullptr, nullptr);
        qCWarning(lcPrecios) << "Fecha de lanzamiento:" << e.message();
    }
}

bool ReglasDiscos::PreciosFamilia() {
    if (!EnEdicion()) return false;
    const QString familia = FDiscos.fieldByName(QStringLiteral("Familia")).asString();
    const fb::Field& proveedor = FDiscos.fieldByName(QStringLiteral("Proveedor1"));
    // With no supplier, the prices of supplier 0 are looked up.
    const qint64 codigoProveedor = proveedor.isNull() ? 0 : FuncionesTexto::TextoToEntero(proveedor.asString());
    std::vector<fb::Value> precios;
    try {
        fb::TransactionGuard guard(dm_.DataFactu);
        fb::Statement s(&dm_.DataFactu, &guard.transaction());
        s.setSql(QStringList{QStringLiteral("select PrecioUC, PrecioT1, PrecioT2, PrecioT3, PrecioT4,"),
                             QStringLiteral("       PrecioT5, PrecioT6, PrecioT7, PrecioT8"),
                             QStringLiteral("  from TarifasFamilia"), QStringLiteral("where Familia = :InFamilia"),
                             QStringLiteral("  and Proveedor = :InProveedor")});
        s.param(QStringLiteral("InFamilia")).setString(familia);
        s.param(QStringLiteral("InProveedor")).setInteger(codigoProveedor);
        s.execQuery();
        // Only the first matching row is used, and its nine prices are kept in select order.
        if (!s.eof())
            for (int i = 0; i < 9; ++i) precios.push_back(s.field(i));
        s.close();
        guard.commit();
    } catch (const fb::Error& e) {
        qCWarning(lcPrecios) << "Precios de la familia" << familia << ":" << e.message();
        // Never taken for a family without prices: the user is told, nothing is written.
        Error(core::TextoExcepcion(e));
        return false;
    }
    // When the family has no prices, the row is left untouched and the caller gets false.
    if (precios.empty()) return false;
    FDiscos.fieldByName(QStringLiteral("PrecioUltimaC")).setValue(precios[0]);
    bool ok = false;
    const int activa = FDiscos.fieldByName(QStringLiteral("TarifaActiva")).asString().trimmed().toInt(&ok);
    if (ok && activa >= 1 && activa <= 8)
        FDiscos.fieldByName(QStringLiteral("PrecioTarifaActiva")).setValue(precios[static_cast<size_t>(activa)]);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Save

const fb::Value& ReglasDiscos::Disco::operator[](const QString& campo) const {
    static const fb::Value nulo;
    const qsizetype i = Campos.indexOf(campo);
    // An unknown column, or a Disco shorter than Campos, yields one shared null value, so Datos
    // can ask for any name.
    return i < 0 || i >= static_cast<qsizetype>(Valores.size()) ? nulo : Valores[static_cast<size_t>(i)];
}

ReglasDiscos::Disco ReglasDiscos::Copia(const TIBDataGet& d) {
    Disco disco;
    // Nuevo must be read from the row's state before anything cancels it.
    disco.Nuevo = d.state() == fb::DataSetState::Insert;
    for (const QString& c : Campos) {
        const fb::Field* f = d.findField(c);
        disco.Valores.push_back(f ? f->value() : fb::Value());
    }
    return disco;
}

ReglasDiscos::Resultado ReglasDiscos::Graba() {
    // The checks run in order: editing, then name, then code, then duplicates for new rows only.
    // Each refusal tells the user and returns before anything is written.
    if (!EnEdicion()) return Resultado::SinEdicion;
    if (FDiscos.fieldByName(QStringLiteral("Denominacion")).asString().trimmed().isEmpty()) {
        Error(QStringLiteral("Denominación Articulo InCorrecto ..."));
        return Resultado::FaltaDenominacion;
    }
    const QString codigo = FDiscos.fieldByName(kCodigo).asString().trimmed();
    if (codigo.isEmpty()) {
        Error(QStringLiteral("Código Articulo InCorrecto ..."));
        return Resultado::FaltaCodigo;
    }
    // Set before saving so that the reread page starts at this article.
    dm_.CodigoBusqueda = codigo;
    Disco d = Copia(FDiscos);
    if (d.Nuevo && dm_.ExisteArticulo(codigo)) {
        Error(QStringLiteral("Código Articulo Ya Existe ..."));
        // A duplicate is the only refusal that drops the typed row; every other refusal leaves it
        // as typed.
        FDiscos.Cancela();
        return Resultado::YaExiste;
    }
    try {
        // The article, its minimums and its cost go together or not at all.
        fb::TransactionGuard guard(dm_.DataFactu);
        if (d.Nuevo)
            Inserta(d, guard.transaction());
        else
            Modifica(d, guard.transaction());
        guard.commit();
    } catch (const std::exception& e) {
        // The save is the card's command: told here, once, and the card stays open with what was typed.
        qCWarning(lcPrecios) << "Grabando el disco" << codigo << ":" << e.what();
        Error(QStringLiteral("Error Grabando Disco ...\n") + core::TextoExcepcion(e));
        return Resultado::Fallo;
    }
    // The typed row was never posted through FDiscos, so it is cancelled. The list transaction is
    // ended quietly, and the page is reread from the saved code so it shows what was committed.
    FDiscos.Cancela();
    if (TDiscos.active()) fb::rollbackQuietly(TDiscos);
    CargaPagina();
    return Resultado::Grabado;
}

void ReglasDiscos::Inserta(const Disco& d, fb::Transaction& tr) {
    fb::Attachment& db = dm_.DataFactu;
    const TRegistroAp& ap = TAp();
    const fb::Value codigo(d[kCodigo].asString().trimmed());
    // A new article takes fixed defaults: Obsoleto "No", Visible and Stock "Si", the application's
    // default purchase and sales values, and the current period.
    Corre(db, tr,
          {"insert into Articulos( ", "       CodigoArticulos,", "       Denominacion,", "       Referencia,",
           "       Barras,", "       Proveedor1,", "       Familia,", "       TarifaActiva,", "       PrecioTarifaActiva,",
           "       Iva,", "       Soporte,", "       Estilo,", "       Afive,", "       Garantia,", "       Oferta,",
           "       Obs1,", "       Obsoleto,", "       Visible,", "       Compras,", "       Ventas,", "       Periodo,",
           "       Stock,", "       TipoIva,", "       Minimos )", "values( ", "      :CodigoArticulos,",
           "      :Denominacion,", "      :Referencia,", "      :Barras,", "      :Proveedor,", "      :Familia,",
           "      :TarifaActiva,", "      :PrecioTarifaActiva,", "      :Iva,", "      :Soporte,", "      :Estilo,",
           "      :Afive,", "      :Garantia,", "      :Oferta,", "      :Obs1,", "      :Obsoleto,", "      :Visible,",
           "      :Compras,", "      :Ventas,", "      :Periodo,", "      :Stock,", "      :TipoIva,", "      :Minimos )"},
          Datos(d, codigo,
                {{"Obsoleto", fb::Value(QStringLiteral("No"))},
                 {"Visible", fb::Value(QStringLiteral("Si"))},
                 {"Compras", fb::Value(QString(ap.ComprasDefecto))},
                 {"Ventas", fb::Value(QString(ap.VentasDefecto))},
                 {"Periodo", fb::Value(ap.Periodo)},
                 {"Stock", fb::Value(QStringLiteral("Si"))}}));
    // The launch date goes in by a second statement on the same transaction, once the row exists.
    Corre(db, tr, {"update Articulos", "   set FechaAlta = :FechaAlta", " where CodigoArticulos = :CodigoArticulos"},
          {{"FechaAlta", d["FechaAlta"]}, {"CodigoArticulos", codigo}});
    // The database made the warehouse rows with the article.
    for (int almacen : {1, 2})
        Corre(db, tr,
              {"update MultiAlmacen", "   set Minimos = :Minimos",
               QStringLiteral(" where Articulo = :CodigoArticulos and Almacen = %1").arg(almacen)},
              {{"Minimos", d[QStringLiteral("Minimos%1").arg(almacen)]}, {"CodigoArticulos", codigo}});
    // The stock row exists only now that the article does.
    GrabaCoste(db, tr, d, codigo);
}

// The row is not checked for existence; an update that matches nothing writes nothing and does not
// fail.
void ReglasDiscos::Modifica(const Disco& d, fb::Transaction& tr) {
    fb::Attachment& db = dm_.DataFactu;
    const fb::Value codigo(d[kCodigo].asString().trimmed());
    // The article's own flags and accounts stay as they are: this screen does not show them.
    Corre(db, tr,
          {"update Articulos", "   set Denominacion = :Denominacion,", "       Referencia = :Referencia,",
           "       Barras = :Barras,", "       Proveedor1 = :Proveedor,", "       FechaAlta = :FechaAlta,",
           "       Familia = :Familia,", "       TarifaActiva = :TarifaActiva,",
           "       PrecioTarifaActiva = :PrecioTarifaActiva,", "       Iva = :Iva,", "       Soporte = :Soporte,",
           "       Estilo = :Estilo,", "       Afive = :Afive,", "       Garantia = :Garantia,", "       Oferta = :Oferta,",
           "       Obs1 = :Obs1,", "       TipoIva = :TipoIva,", "       Minimos = :Minimos",
           " where CodigoArticulos = :CodigoArticulos"},
          Datos(d, codigo, {{"FechaAlta", d["FechaAlta"]}}));
    GrabaCoste(db, tr, d, codigo);
}

// ---------------------------------------------------------------------------------------------
// Accumulators

void ReglasDiscos::CargaAcumuladores(TIBDataGet& vista, const QString& codigo) {
    try {
        vista.close();
        // The view's transaction is committed before the view is reopened, so the view sees
        // current totals; it is started again only if it is not already active.
        if (fb::Transaction* tr = vista.transaction(); tr && tr->active()) tr->commit();
        SentenciaSQL s;
        s << QStringLiteral("  select * From VDiscos") << QStringLiteral("   where codigoarticulos = :InCodigo");
        s.Parametro(QStringLiteral("InCodigo"), fb::Value(codigo));
        // The statement is assigned while the view is closed, before its transaction starts.
        AsignaSentencia(vista, s);
        if (fb::Transaction* tr = vista.transaction(); tr && !tr->active()) tr->start();
        vista.open();
    } catch (const std::exception& e) {
        qCWarning(lcPrecios) << "Acumuladores del disco" << codigo << ":" << e.what();
        // The page stays empty; the user is told why.
        Error(core::TextoExcepcion(e));
    }
}
