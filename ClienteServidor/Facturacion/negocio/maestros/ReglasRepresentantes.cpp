/*
 * The rules of the agent card without its window: the number on leaving its field, the save, the
 * closing, the special-price list with the copy of agent 1's tariff, and the photograph.
 * Everything works on two shared datasets, the agents and the special prices. The save rewrites
 * the agent in a transaction of its own, moving on to a free number when a new one is taken by
 * another station, and keeps the saved number in guardado_. Cierra then reopens the list and
 * places it on that agent. A photograph chosen for a new agent waits in fotoPendiente_ until the
 * save gives it a number.
 */
#include "ClienteServidor/Facturacion/negocio/maestros/ReglasRepresentantes.h"

#include <memory>
#include <utility>

#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TGrafico.h"
#include "ClienteServidor/Facturacion/negocio/maestros/CategoriaMaestros.h"
#include "IBObjetos/core/FilasAnteriores.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace {

// The key column, used for the field, for the reopening filter and for locating the saved agent.
const QString kCodigo = QStringLiteral("CodigoRepresentantes");
const QString kNoDisponible = QStringLiteral("Opción NO DISPONIBLE ...");
// Workstations that take the same number at once: each lost round moves on to the next number.
constexpr int kIntentosNumero = 100;

void Error(const QString& texto) { core::mensaje(core::TipoMensaje::Error, texto); }
void Aviso(const QString& texto) { core::mensaje(core::TipoMensaje::Aviso, texto); }

// True while a row is pending; the save, the closing and the price save use it for the agents and
// the prices alike.
bool EnEdicion(const TIBDataGet& d) {
    return d.state() == fb::DataSetState::Insert || d.state() == fb::DataSetState::Edit;
}

// What a number that another workstation holds gives on insert: the key's violation, or its lock
// while that workstation has not committed yet.
bool NumeroOcupado(const fb::Error& e) { return e.isConstraintViolation() || e.isLockConflict(); }

}  // namespace

// Photographs are stored under this graphic kind, keyed by the agent number as text
// (DescripcionFoto).
const QString ReglasRepresentantes::TipoFoto = QStringLiteral("FotoRepres");

ReglasRepresentantes::ReglasRepresentantes(TDMFactu& dm, TDMProcesos& procesos, TIBDataGet& representantes,
                                           TIBDataGet& precios)
    : dm_(dm), procesos_(procesos), representantes_(representantes), precios_(precios) {}

bool ReglasRepresentantes::Insertando() const { return representantes_.state() == fb::DataSetState::Insert; }

// 0 when the dataset is closed, when it is empty and not inserting, or when the key is missing or
// null; the photograph, price and tariff routines take 0 as no agent.
qint32 ReglasRepresentantes::Numero() const {
    if (!representantes_.active() || (representantes_.isEmpty() && !Insertando())) return 0;
    const fb::Field* f = representantes_.findField(kCodigo);
    return f && !f->isNull() ? f->asInteger() : 0;
}

// ---------------------------------------------------------------------------------------------
// The agent

bool ReglasRepresentantes::SalidaCodigo() {
    // Only a new agent's number is checked; an edited agent keeps its number.
    if (!Insertando()) return true;
    fb::Field& campo = representantes_.fieldByName(kCodigo);
    try {
        const qint32 numero = campo.isNull() ? 0 : campo.asInteger();
        // Only a positive number is looked up. A negative one passes untouched here and is
        // replaced by the save, so -5 stays on the card until Graba turns it into the next free
        // number.
        if (numero > 0 && dm_.ExisteRepresentante(numero)) {
            Error(QStringLiteral("Representante ya Existe ..."));
            return false;
        }
        if (numero == 0) campo.setInteger(dm_.GeneraCodigoRepresentante());
    } catch (const fb::Error& e) {
        // The save looks for a free number again; the field is not held meanwhile.
        qCWarning(lcMaestros) << "Número de representante:" << e.message();
        // Told, yet true is returned so the focus moves on.
        Error(e.message());
    }
    return true;
}

// Reopens the dataset on exactly that number, appends or edits, and copies the kept values. The
// key is set last so that a number moved on by the retry wins over the one carried in valores.
// Throws Desaparecido when an edited agent no longer exists.
void ReglasRepresentantes::PonFila(bool alta, qint32 numero,
                                   const std::vector<std::pair<QString, fb::Value>>& valores) {
    representantes_.close();
    SentenciaSQL s;
    s << QStringLiteral("Select * From Representantes") << QStringLiteral("where CodigoRepresentantes = :InCodigo");
    s.Parametro(QStringLiteral("InCodigo"), fb::Value(numero));
    AsignaSentencia(representantes_, s);
    representantes_.open();
    if (alta) {
        representantes_.append();
    } else {
        // Deleted meanwhile by another station.
        if (representantes_.isEmpty()) throw Desaparecido{};
        representantes_.edit();
    }
    for (const auto& [nombre, valor] : valores) representantes_.fieldByName(nombre).setValue(valor);
    representantes_.fieldByName(kCodigo).setInteger(numero);
}

ReglasRepresentantes::Resultado ReglasRepresentantes::Graba() {
    TIBDataGet& r = representantes_;
    if (!EnEdicion(r)) {
        // Shown on the list's current row without a preset: that agent is the one saved.
        if (!r.active() || r.isEmpty()) {
            qCWarning(lcMaestros, "Grabar representante sin fila");
            return Resultado::FalloBaseDatos;
        }
        // Called without a pending row, the list's current row is put into edit, so the save still
        // has a row to write.
        r.Modifica();
    }
    // What the focused field holds goes into the row first.
    emit r.updatingRecord();
    // Read only after Modifica, so a list row saved this way counts as an edit.
    const bool alta = Insertando();

    // Both checks come before the row is cancelled, so a refusal leaves it pending as typed.
    if (r.fieldByName(QStringLiteral("Denominacion")).asString().trimmed().isEmpty()) {
        Error(QStringLiteral("Nombre Representante InCorrecto ..."));
        return Resultado::FaltaDenominacion;
    }
    const fb::Field& campoCodigo = r.fieldByName(kCodigo);
    if (campoCodigo.asString().trimmed().isEmpty()) {
        Error(QStringLiteral("Código Representante InCorrecto ..."));
        return Resultado::FaltaCodigo;
    }
    // Kept apart from numero: a failed save puts the row back under this number, not under one the
    // retry reached.
    const qint32 tecleado = campoCodigo.asInteger();

    std::vector<std::pair<QString, fb::Value>> valores;
    // Only data fields are copied, with their values, since cancelling the row loses what was
    // typed.
    for (int i = 0; i < r.fieldCount(); ++i) {
        const fb::Field& f = r.field(i);
        if (f.kind() == fb::FieldKind::Data) valores.emplace_back(f.name(), f.value());
    }

    // The pending row goes, and the agent is written afresh.
    r.cancel();
    r.Deshace();
    fb::Transaction* tr = r.transaction();
    qint32 numero = tecleado;
    QString fallo;
    try {
        // A number that reads as 0 means the next free one, as leaving the field gives it.
        if (alta && numero <= 0) numero = dm_.GeneraCodigoRepresentante();
        // Each round opens a fresh guard on the dataset's transaction. For a new agent the
        // existing numbers are skipped first: the generator gives 12, 12 exists, so 13 is tried.
        // If that insert meets another station's key or lock, the round rolls back and tries 14,
        // for at most 100 rounds.
        for (int intento = 1;; ++intento) {
            if (alta)
                while (dm_.ExisteRepresentante(numero)) ++numero;
            fb::TransactionGuard guard(*tr);
            try {
                PonFila(alta, numero, valores);
                r.post();
                guard.commit();
                break;
            } catch (const fb::Error& e) {
                // An edit, any other error, or the last round goes up to the outer handlers.
                if (!alta || !NumeroOcupado(e) || intento >= kIntentosNumero) throw;
                qCInfo(lcMaestros, "El representante %d lo ha tomado otro puesto: se prueba el siguiente", numero);
                // Rolled back before moving on, so the failed append holds nothing in the next
                // round.
                guard.rollback();
                ++numero;
            }
        }
    } catch (const Desaparecido&) {
        // The save is the card's command: told here, once, and the card stays open with what was typed.
        fallo = QStringLiteral("Representante No Existe ...");
    } catch (const std::exception& e) {
        qCWarning(lcMaestros) << "Grabando el representante" << numero << ":" << e.what();
        fallo = core::TextoExcepcion(e);
    }
    // On failure the transaction is rolled back and the row is rebuilt, pending again as insert or
    // edit, from the kept values.
    if (!fallo.isEmpty()) {
        Error(fallo);
        // What was typed stays on the card, to be put right and saved again.
        try {
            if (r.transaction() && r.transaction()->active()) fb::rollbackQuietly(*r.transaction());
            PonFila(alta, tecleado, valores);
        } catch (const Desaparecido&) {
            // The save's failure has been told; the card simply has no row left to show.
            qCWarning(lcMaestros, "El representante %d ya no existe", tecleado);
        } catch (const std::exception& e) {
            // The save's failure has been told; this only loses the typing, which the log says.
            qCWarning(lcMaestros) << "Recuperando la fila del representante" << tecleado << ":" << e.what();
        }
        return Resultado::FalloBaseDatos;
    }

    // guardado_ lets Reposiciona place the list on this agent; EnteroBusqueda hands the number to
    // whoever opened the card.
    guardado_ = numero;
    dm_.EnteroBusqueda = numero;
    if (!fotoPendiente_.isEmpty()) {
        // The pending file is cleared before the write, so a failed write is not tried again by a
        // later save. A failed photograph only warns: the agent is saved and the result is still
        // Grabado.
        const QString fichero = std::exchange(fotoPendiente_, QString());
        if (!procesos_.GrabaGrafico(TipoFoto, QString::number(numero), true, fichero)) {
            qCWarning(lcMaestros, "No se pudo guardar la fotografía %s del representante %d", qUtf8Printable(fichero),
                      numero);
            Aviso(QStringLiteral("Error Grabando Fotografía ..."));
        }
    }
    return Resultado::Grabado;
}

// Reopens the paged list of named agents from RepresentanteActual on; the saved agent is then
// located only if a save happened.
void ReglasRepresentantes::Reposiciona() {
    TIBDataGet& r = representantes_;
    r.close();
    SentenciaSQL s;
    s << QStringLiteral("Select * From Representantes") << QStringLiteral("where Denominacion is not null")
      << QStringLiteral("  and CodigoRepresentantes >= :InCodigo") << QStringLiteral("Order By CodigoRepresentantes");
    s.Parametro(QStringLiteral("InCodigo"), fb::Value(dm_.RepresentanteActual));
    AsignaSentencia(r, s);
    r.AbrePaginado();
    if (!r.active()) return;
    r.GuardaTope();
    core::IncluyeAnteriores(r);
    // Whoever opened the card reads the agent saved from the current row.
    if (guardado_ != 0) r.locate(kCodigo, fb::Value(guardado_));
}

// Order: a pending price is cancelled and its transaction rolled back before the agent's pending
// row goes, then the list is reopened. Any exception is only logged.
void ReglasRepresentantes::Cierra() {
    try {
        if (EnEdicion(precios_)) precios_.cancel();
        if (precios_.transaction() && precios_.transaction()->active()) fb::rollbackQuietly(*precios_.transaction());
        if (EnEdicion(representantes_)) representantes_.Cancela();
        Reposiciona();
    } catch (const std::exception& e) {
        // The card is going and nothing of it was saved: closing must not be stopped.
        qCWarning(lcMaestros) << "Cerrando la ficha de representantes:" << e.what();
    }
}

// ---------------------------------------------------------------------------------------------
// Special prices

bool ReglasRepresentantes::AbrePrecios() {
    // A new agent has no number yet, so it has no prices to show.
    if (Insertando()) {
        Aviso(kNoDisponible);
        return false;
    }
    TIBDataGet& p = precios_;
    p.close();
    // A transaction of its own that sees what was written since (the copy of a tariff).
    if (fb::Transaction* tr = p.transaction(); tr && tr->active()) {
        fb::TransactionGuard fin(*tr);
        fin.commit();
    }
    SentenciaSQL s;
    s << QStringLiteral("select * from PreciosEspeciales") << QStringLiteral(" where Representante = :InRepresentante")
      << QStringLiteral("   order by Articulo, UnidadesA, UnidadesB");
    s.Parametro(QStringLiteral("InRepresentante"), fb::Value(Numero()));
    AsignaSentencia(p, s);
    p.Abre();
    return p.active();
}

// Copies every special price of agent 1 to the current agent, each under a new key from
// GePreciosEspeciales. Agent 1 is the source, so it is refused for agent 1 itself and for a new
// agent.
ReglasRepresentantes::ResultadoTarifa ReglasRepresentantes::GeneraTarifa() {
    const qint32 numero = Numero();
    if (Insertando() || numero == 1) {
        Aviso(kNoDisponible);
        return ResultadoTarifa::NoDisponible;
    }
    if (core::mensaje(core::TipoMensaje::Confirmacion,
                      QStringLiteral("Esta Ud. Seguro de Generar Tarifa para Código ") + QString::number(numero),
                      core::Botones::OkCancel) != core::Respuesta::Ok)
        return ResultadoTarifa::Cancelada;

    struct Precio {
        QString Articulo;
        double Precio, Descuento, UnidadesA, UnidadesB;
    };
    try {
        // One transaction for the whole copy: a failure half-way copies nothing.
        fb::TransactionGuard guard(dm_.DataFactu);
        // All of agent 1's rows are read into memory first, then inserted through a second
        // statement on the same transaction. Prices the agent already has are kept alongside the
        // copies.
        std::vector<Precio> precios;
        {
            fb::Statement s(&dm_.DataFactu, &guard.transaction());
            s.setSql(QStringList{QStringLiteral("select * from PreciosEspeciales "),
                                 QStringLiteral(" where Representante = :InRepresentante"),
                                 QStringLiteral(" order by Articulo, UnidadesA, UnidadesB")});
            s.param(QStringLiteral("InRepresentante")).setInteger(1);
            for (s.execQuery(); !s.eof(); s.next())
                precios.push_back(
                    {s.field(QStringLiteral("ARTICULO")).asString(), s.field(QStringLiteral("PRECIO")).asDouble(),
                     s.field(QStringLiteral("DESCUENTO")).asDouble(), s.field(QStringLiteral("UNIDADESA")).asDouble(),
                     s.field(QStringLiteral("UNIDADESB")).asDouble()});
            s.close();
        }
        fb::Statement i(&dm_.DataFactu, &guard.transaction());
        i.setSql(QStringList{
            QStringLiteral("insert into PreciosEspeciales( CodigoPrecio, Articulo, "),
            QStringLiteral("                               Precio, Descuento, Representante, "),
            QStringLiteral("                               UnidadesA, UnidadesB )"),
            QStringLiteral("                       values( Gen_Id( GePreciosEspeciales, 1 ), :InArticulo, "),
            QStringLiteral("                               :InPrecio, :InDescuento, :InRepresentante, "),
            QStringLiteral("                               :InUnidadesA, :InUnidadesB )")});
        for (const Precio& p : precios) {
            i.param(QStringLiteral("InArticulo")).setString(p.Articulo);
            i.param(QStringLiteral("InPrecio")).setDouble(p.Precio);
            i.param(QStringLiteral("InDescuento")).setDouble(p.Descuento);
            i.param(QStringLiteral("InRepresentante")).setInteger(numero);
            i.param(QStringLiteral("InUnidadesA")).setDouble(p.UnidadesA);
            i.param(QStringLiteral("InUnidadesB")).setDouble(p.UnidadesB);
            i.execQuery();
        }
        guard.commit();
    } catch (const std::exception& e) {
        // The command's one transaction rolled back: nothing of it is written; told here, once.
        qCWarning(lcMaestros) << "Generando la tarifa del representante" << numero << ":" << e.what();
        Error(core::TextoExcepcion(e));
        return ResultadoTarifa::Fallo;
    }
    // Reopened so the list shows the copies; its result is not checked.
    AbrePrecios();
    return ResultadoTarifa::Generada;
}

// The lookup query for articles: visible and not obsolete, with the code or the name containing
// the value, each through its own parameter.
QStringList ReglasRepresentantes::SelectArticulos() {
    return {QStringLiteral("select CodigoArticulos, Denominacion"),
            QStringLiteral("  from Articulos"),
            QStringLiteral(" where TrimM( Visible ) <> 'No' "),
            QStringLiteral("   and TrimM( Obsoleto ) <> 'Si' "),
            QStringLiteral("   and (    CodigoArticulos containing :InValor1"),
            QStringLiteral("         or Denominacion containing :InValor2 )")};
}

// The trimmed name of a visible, non-obsolete article with exactly that code; nullopt for a blank
// code or for none found. It reads in a short transaction of its own, committed before returning.
std::optional<QString> ReglasRepresentantes::Articulo(const QString& codigo) {
    if (codigo.trimmed().isEmpty()) return std::nullopt;
    fb::TransactionGuard guard(dm_.DataFactu);
    fb::Statement s(&dm_.DataFactu, &guard.transaction());
    s.setSql(QStringList{QStringLiteral("select CodigoArticulos, Denominacion from Articulos"),
                         QStringLiteral(" where CodigoArticulos = :InCodigoArticulos"),
                         QStringLiteral("   and TrimM( Visible ) <> 'No' "),
                         QStringLiteral("   and TrimM( Obsoleto ) <> 'Si' ")});
    s.param(QStringLiteral("InCodigoArticulos")).setString(codigo);
    s.execQuery();
    std::optional<QString> nombre;
    // Column 1 is Denominacion, the second one selected.
    if (!s.eof()) nombre = s.field(1).asString().trimmed();
    s.close();
    guard.commit();
    return nombre;
}

bool ReglasRepresentantes::GrabaPrecio() {
    TIBDataGet& p = precios_;
    // Nothing pending counts as saved.
    if (!EnEdicion(p)) return true;
    // An unknown, hidden or obsolete article refuses the price, and the row stays pending.
    if (!Articulo(p.fieldByName(QStringLiteral("Articulo")).asString())) {
        Aviso(QStringLiteral("Error en Articulo ..."));
        return false;
    }
    fb::Field& clave = p.fieldByName(QStringLiteral("CodigoPrecio"));
    // An edited price keeps its key.
    if (p.state() == fb::DataSetState::Insert || clave.isNull()) {
        procesos_.Ejecuta(procesos_.SPNuevoPreciosEspeciales);
        clave.setInteger(qRound64(procesos_.SPNuevoPreciosEspeciales.Salida(QStringLiteral("COD")).asDouble()));
    }
    // Always given the current agent, whatever the row held.
    p.fieldByName(QStringLiteral("Representante")).setInteger(Numero());
    // Posted and committed, its transaction kept open for the list.
    p.Graba();
    return true;
}

// ---------------------------------------------------------------------------------------------
// Photograph

QString ReglasRepresentantes::DescripcionFoto() const { return QString::number(Numero()); }

QImage ReglasRepresentantes::Foto() {
    // While inserting, only the pending file is shown, read from disk; nothing is read from the
    // database.
    if (Insertando()) return fotoPendiente_.isEmpty() ? QImage() : QImage(fotoPendiente_);
    if (Numero() == 0) return {};
    std::unique_ptr<TGrafico> grafico;
    QString tipo, fichero;
    if (!procesos_.LeeGrafico(TipoFoto, DescripcionFoto(), grafico, tipo, fichero) || !grafico) return {};
    return grafico->Imagen;
}

bool ReglasRepresentantes::PonFoto(const QString& fichero) {
    if (fichero.isEmpty()) return false;
    if (Insertando()) {
        // Held until Graba has a number to store it under.
        fotoPendiente_ = fichero;
        return true;
    }
    if (Numero() == 0) return false;
    if (!procesos_.GrabaGrafico(TipoFoto, DescripcionFoto(), true, fichero)) {
        qCWarning(lcMaestros, "No se pudo guardar la fotografía %s del representante %d", qUtf8Printable(fichero),
                  Numero());
        Aviso(QStringLiteral("Error Grabando Fotografía ..."));
        return false;
    }
    return true;
}

bool ReglasRepresentantes::BorraFoto() {
    if (Insertando()) {
        // Only the pending choice goes; nothing is stored yet for a new agent.
        fotoPendiente_.clear();
        return true;
    }
    if (Numero() == 0) return false;
    if (!procesos_.BorraGrafico(TipoFoto, DescripcionFoto())) {
        qCWarning(lcMaestros, "No se pudo borrar la fotografía del representante %d", Numero());
        return false;
    }
    return true;
}
