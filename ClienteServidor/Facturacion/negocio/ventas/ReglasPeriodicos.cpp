/*
 * Holds the rules and dataset work for a customer's periodic billing items in the Periodicos
 * table. Static helpers convert between the twelve-character month mask and month flags, apply a
 * billing type, and pick a tariff price or the next charge date. The instance works on one shared
 * periodicos_ dataset: Carga reopens it for a customer, and Graba and GrabaRapida write through
 * the dataset's own transaction and then reload it. Before writing, each save rolls back whatever
 * that transaction had open and starts afresh under a TransactionGuard. Errors are shown through
 * core::mensaje and turned into return values; these methods do not throw them to the caller.
 */
#include "ClienteServidor/Facturacion/negocio/ventas/ReglasPeriodicos.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/comun/ClavesNuevas.h"
#include "ClienteServidor/Facturacion/negocio/comun/RegistroNegocio.h"
#include "IBObjetos/core/FuncionesFechas.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace {

const QString kCodigo = QStringLiteral("CodigoPeriodicos");

// Shows the text to the user as an error message.
void Error(const QString& texto) { core::mensaje(core::TipoMensaje::Error, texto); }

// A closed dataset counts as not being edited, whatever state it reports.
bool EnEdicion(const TIBDataGet& d) {
    return d.active() && (d.state() == fb::DataSetState::Insert || d.state() == fb::DataSetState::Edit);
}

// Thrown by PonFila when the row to edit is gone. It is not a std::exception, so every caller
// catches it on its own.
struct Desaparecido {};

using Valores = std::vector<std::pair<QString, fb::Value>>;

// A new key of GePeriodicos, taken on the save's own transaction.
qint32 NuevaClave(fb::Transaction& tr) {
    // The key comes from PrNuevoPeriodicos and is narrowed to 32 bits to match CodigoPeriodicos.
    return static_cast<qint32>(claves::Nueva(tr, QStringLiteral("PrNuevoPeriodicos")));
}

// The dataset on the one item, appended or put into edit, with the values given.
void PonFila(TIBDataGet& p, bool alta, qint32 codigo, const Valores& valores) {
    // Reopens the dataset on just the one row, so that append or edit works on that row alone.
    p.close();
    SentenciaSQL s;
    s << QStringLiteral("Select * From Periodicos") << QStringLiteral("where CodigoPeriodicos = :InCodigo");
    s.Parametro(QStringLiteral("InCodigo"), fb::Value(codigo));
    AsignaSentencia(p, s);
    p.open();
    if (alta) {
        p.append();
    } else {
        // In edit mode an empty result means another save deleted the row in the meantime.
        if (p.isEmpty()) throw Desaparecido{};
        p.edit();
    }
    for (const auto& [nombre, valor] : valores) p.fieldByName(nombre).setValue(valor);
    // Set after the copied values, so the given key wins over any CodigoPeriodicos among them.
    p.fieldByName(kCodigo).setInteger(codigo);
}

// A typed date ("dd/mm/yy", slashes and blanks aside): null when empty; throws when impossible.
fb::Value FechaTecleada(const QString& texto) {
    QString t = texto;
    // Slashes and blanks are removed first, so a blank mask such as "  /  /  " counts as empty and
    // gives null.
    t.remove(QLatin1Char('/')).remove(QLatin1Char(' '));
    if (t.isEmpty()) return fb::Value();
    return fb::Value(fb::Value::parseDateTime(FuncionesFechas::PonBarrasFecha(t)));
}

fb::Value NumeroTecleado(const QString& texto) { return fb::Value(FuncionesTexto::TextoToReal(texto)); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Plain rules

const QStringList& ReglasPeriodicos::Tipos() {
    // Built once on first call; every call returns the same list.
    static const QStringList tipos{QStringLiteral("Sin Tipo"),  QStringLiteral("Mensual"), QStringLiteral("Trimestral"),
                                   QStringLiteral("Semestral"), QStringLiteral("Anual"),   QStringLiteral("Quincenal"),
                                   QStringLiteral("Semanal"),   QStringLiteral("Dia 5"),   QStringLiteral("Dia 10"),
                                   QStringLiteral("Dia 15"),    QStringLiteral("Dia 20"),  QStringLiteral("Dia 25"),
                                   QStringLiteral("Dia 30")};
    return tipos;
}

ReglasPeriodicos::Meses ReglasPeriodicos::MesesDeMascara(const QString& facturar) {
    Meses meses{};
    // Character k stands for month k+1 and only '1' marks it; a short mask leaves later months
    // off, so "101" gives January and March only.
    for (int k = 0; k < 12; ++k) meses[static_cast<size_t>(k)] = k < facturar.size() && facturar.at(k) == u'1';
    return meses;
}

QString ReglasPeriodicos::MascaraDeMeses(const Meses& meses) {
    QString mascara;
    // Always twelve characters, the inverse of MesesDeMascara.
    for (bool m : meses) mascara += m ? QLatin1Char('1') : QLatin1Char('0');
    return mascara;
}

bool ReglasPeriodicos::FacturaEnMes(const QString& facturar, int mes) {
    // A month outside 1 to 12 gives false without indexing the array.
    return mes >= 1 && mes <= 12 && MesesDeMascara(facturar)[static_cast<size_t>(mes - 1)];
}

bool ReglasPeriodicos::PideConfirmacion(const QString& tipo) { return tipo == QLatin1String("Mensual"); }

// Only adds months and never clears them: Mensual marks all twelve only when confirmed, and any
// other type leaves meses unchanged.
void ReglasPeriodicos::AplicaTipo(Meses& meses, const QString& tipo, bool confirmado) {
    if (tipo == QLatin1String("Mensual")) {
        if (confirmado) meses.fill(true);
    } else if (tipo == QLatin1String("Trimestral")) {
        // Marks March, June, September and December and keeps any months already marked.
        for (int mes : {3, 6, 9, 12}) meses[static_cast<size_t>(mes - 1)] = true;
    }
}

QDate ReglasPeriodicos::SiguienteCargo(const QDate& ultimo, int meses) {
    return FuncionesFechas::SumaMes(ultimo, meses);
}

// Tariffs 0 and 1 both give Tarifa1, and 2 to 6 map to index tarifa-1 (4 gives tarifas[3],
// Tarifa4); any other value keeps the current price.
double ReglasPeriodicos::PrecioTarifa(int tarifa, const std::array<double, 6>& tarifas, double actual) {
    if (tarifa == 0 || tarifa == 1) return tarifas[0];
    if (tarifa >= 2 && tarifa <= 6) return tarifas[static_cast<size_t>(tarifa - 1)];
    return actual;
}

// ---------------------------------------------------------------------------------------------
// The items of the dataset

ReglasPeriodicos::ReglasPeriodicos(TDMFactu& dm, TIBDataGet& periodicos) : dm_(dm), periodicos_(periodicos) {}

bool ReglasPeriodicos::EstiloB() const { return OpVentas().PeriodicosB == QStringLiteral("Si"); }

bool ReglasPeriodicos::ConAlmacenes() { return TAp().NumeroAlmacenes > 0; }

// Cancels a pending edit and rolls back the dataset's transaction, so the list is read in a fresh
// one, ordered by article.
void ReglasPeriodicos::Carga(qint32 cliente) {
    TIBDataGet& p = periodicos_;
    try {
        if (EnEdicion(p)) p.cancel();
        p.close();
        if (fb::Transaction* tr = p.transaction(); tr && tr->active()) fb::rollbackQuietly(*tr);
        SentenciaSQL s;
        s << QStringLiteral("select * from Periodicos") << QStringLiteral("where Cliente = :InCodigo")
          << QStringLiteral("order by Articulo");
        s.Parametro(QStringLiteral("InCodigo"), fb::Value(cliente));
        AsignaSentencia(p, s);
        p.open();
    } catch (const std::exception& e) {
        // An empty list must not pass for a customer without periodic items.
        qCWarning(lcNegocio) << "Cargando los periódicos del cliente" << cliente << ":" << e.what();
        Error(core::TextoExcepcion(e));
    }
}

bool ReglasPeriodicos::Insertando() const { return periodicos_.state() == fb::DataSetState::Insert; }

// The code is trimmed first; a database error is shown and treated as a missing article.
bool ReglasPeriodicos::ExisteArticulo(const QString& articulo) {
    try {
        return dm_.ExisteArticulo(articulo.trimmed());
    } catch (const std::exception& e) {
        qCWarning(lcNegocio) << "Control del artículo" << articulo << ":" << e.what();
        Error(QStringLiteral("Error en Control Articulo ..."));
        return false;
    }
}

// Reads the customer's tariff and then the article in one short transaction. A missing customer
// counts as tariff 0, a missing article leaves Hallado false with the given price, and null tariff
// columns read as 0.
ReglasPeriodicos::DatosArticulo ReglasPeriodicos::LeeArticulo(const QString& articulo, qint32 cliente, double precio) {
    DatosArticulo datos;
    datos.Precio = precio;
    try {
        fb::TransactionGuard guard(dm_.DataFactu);
        fb::Statement s(&dm_.DataFactu, &guard.transaction());
        s.setSql(
            QStringList{QStringLiteral("select Tarifa from VClientes"), QStringLiteral("where Codigo = :InCodigo")});
        s.param(QStringLiteral("InCodigo")).setInteger(cliente);
        s.execQuery();
        // Tarifa is a short text ("2"); an empty one is tariff 0.
        const int tarifa = s.eof() ? 0 : FuncionesTexto::TextoToEntero(s.field(0).asString().trimmed());
        // Closed before the same statement is reused for the article query.
        s.close();
        s.setSql(
            QStringList{QStringLiteral("select Denominacion, Tarifa1, Tarifa2, Tarifa3, Tarifa4, Tarifa5, Tarifa6"),
                        QStringLiteral("  from Articulos"), QStringLiteral("where CodigoArticulos = :InCodigo")});
        s.param(QStringLiteral("InCodigo")).setString(articulo.trimmed());
        s.execQuery();
        if (!s.eof()) {
            datos.Hallado = true;
            datos.Denominacion = s.field(0).asString().trimmed();
            std::array<double, 6> tarifas{};
            for (int i = 0; i < 6; ++i)
                tarifas[static_cast<size_t>(i)] = s.field(i + 1).isNull() ? 0.0 : s.field(i + 1).asDouble();
            datos.Precio = PrecioTarifa(tarifa, tarifas, precio);
        }
        s.close();
        guard.commit();
    } catch (const std::exception& e) {
        qCWarning(lcNegocio) << "Datos del artículo" << articulo << ":" << e.what();
        // On error the data gathered so far is returned, with the given price if none was worked
        // out.
        Error(QStringLiteral("Error en Control Articulo ..."));
    }
    return datos;
}

// Checks run in this order: editing, article typed, article exists, type (unless style B),
// warehouse (only when warehouses are in use). Each failure returns its own result before anything
// is written.
ReglasPeriodicos::Resultado ReglasPeriodicos::Graba(const Meses& meses, qint32 cliente) {
    TIBDataGet& p = periodicos_;
    if (!EnEdicion(p)) return Resultado::FalloBaseDatos;
    // Emitted before any field is read by the checks below.
    emit p.updatingRecord();
    const auto texto = [&p](const char* campo) { return p.fieldByName(QLatin1String(campo)).asString().trimmed(); };
    const QString articulo = texto("Articulo");
    if (articulo.isEmpty()) {
        Error(QStringLiteral("Articulo InCorrecto ..."));
        return Resultado::FaltaArticulo;
    }
    bool existe = false;
    try {
        existe = dm_.ExisteArticulo(articulo);
    } catch (const std::exception& e) {
        qCWarning(lcNegocio) << "Control del artículo" << articulo << ":" << e.what();
        Error(QStringLiteral("Error en Control Articulo ..."));
        return Resultado::FalloBaseDatos;
    }
    if (!existe) {
        Error(QStringLiteral("Articulo InCorrecto ..."));
        return Resultado::FaltaArticulo;
    }
    const bool estiloB = EstiloB();
    if (!estiloB && texto("Tipo").isEmpty()) {
        Error(QStringLiteral("Tipo InCorrecto ..."));
        return Resultado::FaltaTipo;
    }
    if (ConAlmacenes()) {
        const fb::Field& almacen = p.fieldByName(QStringLiteral("Almacen"));
        // Both a null and a zero warehouse are refused.
        if (almacen.isNull() || almacen.asInteger() == 0) {
            Error(QStringLiteral("Almacen InCorrecto ..."));
            return Resultado::FaltaAlmacen;
        }
    }

    const bool alta = Insertando();
    qint32 codigo = alta ? 0 : p.fieldByName(kCodigo).asInteger();
    Valores valores;
    // Only fields of kind Data are copied; they survive the cancel and rollback below.
    for (int i = 0; i < p.fieldCount(); ++i) {
        const fb::Field& f = p.field(i);
        if (f.kind() == fb::FieldKind::Data) valores.emplace_back(f.name(), f.value());
    }
    // The edit is dropped and the old transaction rolled back, so the save starts in a fresh
    // transaction with no locks left over from reading.
    p.cancel();
    fb::Transaction* tr = p.transaction();
    if (tr && tr->active()) fb::rollbackQuietly(*tr);
    QString fallo;
    try {
        fb::TransactionGuard guard(*tr);
        // The new key is drawn inside the save's transaction.
        if (alta) codigo = NuevaClave(guard.transaction());
        PonFila(p, alta, codigo, valores);
        if (alta) p.fieldByName(QStringLiteral("Cliente")).setInteger(cliente);
        // Style B keeps the Facturar value copied from the editor; otherwise the mask is rebuilt
        // from meses.
        if (!estiloB) p.fieldByName(QStringLiteral("Facturar")).setString(MascaraDeMeses(meses));
        p.post();
        guard.commit();
    } catch (const Desaparecido&) {
        fallo = QStringLiteral("Periodico No Existe ...");
    } catch (const std::exception& e) {
        qCWarning(lcNegocio) << "Grabando el periódico" << codigo << ":" << e.what();
        fallo = core::TextoExcepcion(e);
    }
    // Failure path: the error is shown, then the editor is refilled from the copied values.
    if (!fallo.isEmpty()) {
        Error(fallo);
        // What was typed stays in the editor, to be put right and saved again; a new item takes
        // a fresh key on the next try.
        try {
            if (tr && tr->active()) fb::rollbackQuietly(*tr);
            // An existing row goes back into edit under its key; a new one is appended with key 0,
            // and that key is then cleared.
            PonFila(p, alta, alta ? 0 : codigo, valores);
            if (alta) p.fieldByName(kCodigo).clear();
        } catch (const std::exception& e) {
            // The save's failure was told above; only the typing is lost, and the log says so.
            qCWarning(lcNegocio) << "Recuperando el periódico" << codigo << ":" << e.what();
        } catch (const Desaparecido&) {
            qCWarning(lcNegocio) << "El periódico" << codigo << "ya no existe";
        }
        return Resultado::FalloBaseDatos;
    }
    // guardado_ keeps the saved key; after the reload the cursor is moved onto that row.
    guardado_ = codigo;
    Carga(cliente);
    p.locate(kCodigo, fb::Value(codigo));
    return Resultado::Grabado;
}

// Rows with a blank article are skipped. Returns 0 when none are left, -1 on failure after a
// reload, or else the number of rows written.
int ReglasPeriodicos::GrabaRapida(const std::vector<FilaRapida>& filas, qint32 cliente) {
    std::vector<const FilaRapida*> validas;
    for (const FilaRapida& f : filas)
        if (!f.Articulo.trimmed().isEmpty()) validas.push_back(&f);
    if (validas.empty()) return 0;
    TIBDataGet& p = periodicos_;
    fb::Transaction* tr = p.transaction();
    try {
        // Every typed date is checked before anything is written.
        struct Fechas {
            fb::Value Principio, Fin, Cambio;
        };
        std::vector<Fechas> fechas;
        // Every date is parsed before the dataset is touched, so one impossible date stops the
        // batch with nothing written.
        for (const FilaRapida* f : validas)
            fechas.push_back({FechaTecleada(f->Principio), FechaTecleada(f->Fin), FechaTecleada(f->FechaCambio)});
        if (EnEdicion(p)) p.cancel();
        p.close();
        if (tr && tr->active()) fb::rollbackQuietly(*tr);
        fb::TransactionGuard guard(*tr);
        // A select that matches no rows opens the dataset only so that rows can be appended.
        SentenciaSQL vacia;
        vacia << QStringLiteral("select * from Periodicos") << QStringLiteral("where CodigoPeriodicos is null");
        AsignaSentencia(p, vacia);
        p.open();
        for (size_t i = 0; i < validas.size(); ++i) {
            const FilaRapida& f = *validas[i];
            // Each row draws its own key within the one transaction.
            const qint32 codigo = NuevaClave(guard.transaction());
            p.append();
            const auto pon = [&p](const char* campo, const fb::Value& v) {
                p.fieldByName(QLatin1String(campo)).setValue(v);
            };
            pon("CodigoPeriodicos", fb::Value(codigo));
            pon("Cliente", fb::Value(cliente));
            // Text is cut to the column widths used here: article 20, text 50 and type 10
            // characters.
            pon("Articulo", fb::Value(f.Articulo.trimmed().left(20)));
            pon("Texto", fb::Value(f.Texto.trimmed().left(50)));
            pon("Unidades", NumeroTecleado(f.Unidades));
            pon("Precio", NumeroTecleado(f.Precio));
            pon("Descuento", NumeroTecleado(f.Descuento));
            // The row's reference and warehouse are kept too: nothing typed is dropped.
            if (!f.Referencia.trimmed().isEmpty())
                pon("ReferenciaCliente", fb::Value(FuncionesTexto::TextoToEntero(f.Referencia)));
            if (!f.Almacen.trimmed().isEmpty()) pon("Almacen", fb::Value(FuncionesTexto::TextoToEntero(f.Almacen)));
            pon("Principio", fechas[i].Principio);
            pon("Fin", fechas[i].Fin);
            pon("FechaCambioPrecio", fechas[i].Cambio);
            pon("Facturar", fb::Value(MascaraDeMeses(f.MesesFacturar)));
            pon("Tipo", fb::Value(f.Tipo.left(10)));
            p.post();
            // guardado_ ends as the last row's key, which the locate below moves to.
            guardado_ = codigo;
        }
        // All rows are committed together; an exception before this point means no commit is made.
        guard.commit();
    } catch (const std::exception& e) {
        qCWarning(lcNegocio) << "Alta rápida de periódicos del cliente" << cliente << ":" << e.what();
        Error(core::TextoExcepcion(e));
        Carga(cliente);
        return -1;
    }
    Carga(cliente);
    p.locate(kCodigo, fb::Value(guardado_));
    return static_cast<int>(validas.size());
}

// An error while cancelling is only logged, because a cancel saves nothing either way.
void ReglasPeriodicos::Cancela() {
    try {
        if (EnEdicion(periodicos_)) periodicos_.Cancela();
    } catch (const std::exception& e) {
        // Closing the editor goes on: a cancel saves nothing either way.
        qCWarning(lcNegocio) << "Cerrando el editor de periódicos:" << e.what();
    }
}

// Ends the dataset's read transaction by rolling it back.
void ReglasPeriodicos::TerminaLectura() noexcept {
    if (fb::Transaction* tr = periodicos_.transaction()) fb::rollbackQuietly(*tr);
}
