/*
 * Holds the rules behind one customer's references. The list is reloaded by Carga after a
 * rolled-back transaction. Marked rows are copied as joined lines into the application's copied
 * lines, which Pega turns into new rows with fresh codes in one transaction. The editor's save
 * copies the typed values, cancels them, and replays them through PonFila on a new transaction, so
 * a failure can put them back. Every failure caught here is logged and shown to the user before
 * the method returns.
 */
#include "ClienteServidor/Facturacion/prices/ReglasReferencias.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/prices/AyudasPrecios.h"
#include "ClienteServidor/Facturacion/prices/RegistroPrecios.h"
#include "ClienteServidor/Facturacion/prices/ReglasPreciosEspeciales.h"
#include "IBObjetos/core/FilasPortapapeles.h"
#include "IBObjetos/core/FuncionesIdentificadores.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/db/TransactionGuard.h"

using AyudasPrecios::EnEdicion;

namespace {

const QString kCodigo = QStringLiteral("CodigoReferenciasClientes");

// Each refusal and caught failure in this file reaches the user through this, as an error message.
void Error(const QString& texto) { core::mensaje(core::TipoMensaje::Error, texto); }

// Thrown by PonFila when an edit finds no row under the code, so Graba can tell that case apart
// from database errors.
struct Desaparecida {};

// The dataset on the one reference, appended or put into edit, with the values given.
void PonFila(TIBDataGet& r, bool alta, qint32 codigo, const std::vector<std::pair<QString, fb::Value>>& valores) {
    // Re-reads only the one code, so the edit or append happens on a fresh dataset. Any typed
    // values must already be saved in valores, because close drops them.
    r.close();
    SentenciaSQL s;
    s << QStringLiteral("Select * From ReferenciasClientes")
      << QStringLiteral("where CodigoReferenciasClientes = :InCodigo");
    s.Parametro(QStringLiteral("InCodigo"), fb::Value(codigo));
    AsignaSentencia(r, s);
    r.open();
    if (alta) {
        r.append();
    } else {
        // Nothing matched the code, so the row was deleted after the editor opened it.
        if (r.isEmpty()) throw Desaparecida{};
        r.edit();
    }
    for (const auto& [nombre, valor] : valores) r.fieldByName(nombre).setValue(valor);
    // Set after the copied values so the row always carries the code passed in, even if valores
    // held another.
    r.fieldByName(kCodigo).setInteger(codigo);
}

}  // namespace

ReglasReferencias::ReglasReferencias(TDMFactu& dm, TIBDataGet& referencias) : dm_(dm), referencias_(referencias) {}

// ---------------------------------------------------------------------------------------------
// The list

void ReglasReferencias::Carga(qint32 cliente) {
    TIBDataGet& r = referencias_;
    try {
        // A pending insert or edit would otherwise block close. The rollback that follows discards
        // anything posted but not committed, so the list shows what the database holds.
        if (EnEdicion(r)) r.cancel();
        r.close();
        if (fb::Transaction* tr = r.transaction(); tr && tr->active()) fb::rollbackQuietly(*tr);
        SentenciaSQL s;
        s << QStringLiteral("select * from ReferenciasClientes") << QStringLiteral("where Cliente = :InCodigo")
          << QStringLiteral("order by CodigoReferenciasClientes");
        s.Parametro(QStringLiteral("InCodigo"), fb::Value(cliente));
        AsignaSentencia(r, s);
        r.open();
    } catch (const std::exception& e) {
        // Caught errors leave the dataset as far as it got, usually closed.
        qCWarning(lcPrecios) << "Cargando las referencias del cliente" << cliente << ":" << e.what();
        // The list stays empty; the user is told why.
        Error(core::TextoExcepcion(e));
    }
}

void ReglasReferencias::Copia(const QList<int>& marcas) {
    // Emptied even when nothing is marked, so an empty copy wipes earlier copied lines.
    QStringList& lineas = TAp().PortapapelesFilas;
    lineas.clear();
    TIBDataGet& r = referencias_;
    if (!r.active() || marcas.isEmpty()) return;
    // The current row is remembered and restored, so copying does not move the user's cursor.
    const int vuelta = r.bookmark();
    for (int marca : marcas) {
        r.gotoBookmark(marca);
        QStringList valores;
        for (int i = 0; i < r.fieldCount(); ++i) {
            const fb::Field& f = r.field(i);
            // Only data fields are copied, in field order, and a null becomes an empty piece. Pega
            // relies on this order to map pieces back to fields.
            if (f.kind() == fb::FieldKind::Data) valores << (f.isNull() ? QString() : f.value().asString());
        }
        lineas << FilasPortapapeles::Une(valores);
    }
    r.gotoBookmark(vuelta);
}

int ReglasReferencias::Pega(qint32 cliente) {
    // Taken as a copy before any work, so the count returned is the number of copied lines.
    const QStringList entradas = TAp().PortapapelesFilas;
    if (entradas.isEmpty()) return 0;
    TIBDataGet& r = referencias_;
    try {
        if (EnEdicion(r)) r.cancel();
        r.close();
        if (fb::Transaction* tr = r.transaction(); tr && tr->active()) fb::rollbackQuietly(*tr);
        // One transaction for every reference: a failure half-way pastes none.
        fb::TransactionGuard guard(*r.transaction());
        qint32 codigo = 0;
        {
            fb::Statement s(&dm_.DataFactu, &guard.transaction());
            s.setSql(QStringLiteral("Select Max( CodigoReferenciasClientes ) From ReferenciasClientes"));
            s.execQuery();
            // The highest code in the whole table, not only this customer's, read inside the
            // paste's transaction. With no rows it stays 0, so the first pasted reference gets
            // code 1.
            if (!s.eof() && !s.field(0).isNull()) codigo = s.field(0).asInteger();
            s.close();
        }
        // Opens the dataset on the table without the customer's list, only so rows can be appended
        // to it.
        SentenciaSQL vacia;
        vacia << QStringLiteral("select * from ReferenciasClientes")
              << QStringLiteral("where CodigoReferenciasClientes is null");
        AsignaSentencia(r, vacia);
        r.open();
        for (const QString& entrada : entradas) {
            const QStringList piezas = FilasPortapapeles::Separa(entrada);
            r.append();
            int posicion = 0;
            for (int i = 0; i < r.fieldCount(); ++i) {
                fb::Field& f = r.field(i);
                if (f.kind() != fb::FieldKind::Data) continue;
                // The first column is the code, which the paste gives anew.
                if (posicion > 0 && posicion < piezas.size())
                    f.setValue(piezas.at(posicion).isEmpty() ? fb::Value() : fb::Value(piezas.at(posicion)));
                ++posicion;
            }
            r.fieldByName(kCodigo).setInteger(++codigo);
            // Overwrites the copied customer, so the lines land on the customer passed in.
            r.fieldByName(QStringLiteral("Cliente")).setInteger(cliente);
            r.post();
        }
        guard.commit();
    } catch (const std::exception& e) {
        // The command's one transaction rolled back: nothing of it is written; told here, once.
        qCWarning(lcPrecios) << "Pegando referencias al cliente" << cliente << ":" << e.what();
        Error(core::TextoExcepcion(e));
        // Reloaded even after a failure, so the list is open again on what the database holds.
        Carga(cliente);
        return -1;
    }
    Carga(cliente);
    return static_cast<int>(entradas.size());
}

SentenciaSQL ReglasReferencias::SentenciaDocumentos(bool facturas, qint32 referencia, qint32 cliente) {
    SentenciaSQL s =
        dm_.MontaSQLCabeceraVentas(facturas ? TDMFactu::CabeceraVentas::Factura : TDMFactu::CabeceraVentas::Documento);
    s << QStringLiteral("and C.ReferenciaCliente = :InReferencia") << QStringLiteral("and C.Codigo = :InCliente");
    s.Parametro(QStringLiteral("InReferencia"), fb::Value(referencia));
    s.Parametro(QStringLiteral("InCliente"), fb::Value(cliente));
    if (facturas) {
        s << QStringLiteral("Group By C.Periodo, C.Factura") << QStringLiteral("having Max( C.Codigo ) is not null")
          << QStringLiteral("Order By C.Periodo, C.Factura");
    } else {
        // Delivery notes are limited to the application's working period. Invoices are not limited
        // to any period.
        s << QStringLiteral("and C.Periodo = :InPeriodo")
          << QStringLiteral("Group by C.Periodo, Albaran, Factura, Pedido, Ticket")
          << QStringLiteral("having Max( C.Codigo ) is not null") << QStringLiteral("Order By C.Periodo, C.Albaran");
        s.Parametro(QStringLiteral("InPeriodo"), fb::Value(TAp().Periodo));
    }
    return s;
}

// ---------------------------------------------------------------------------------------------
// The editor

bool ReglasReferencias::Insertando() const { return referencias_.state() == fb::DataSetState::Insert; }

bool ReglasReferencias::SalidaCodigo() {
    // Existing references keep their code untouched.
    if (!Insertando()) return true;
    fb::Field& campo = referencias_.fieldByName(kCodigo);
    try {
        const qint32 codigo = campo.isNull() ? 0 : campo.asInteger();
        if (codigo == 0) {
            // Both a null and a typed 0 ask for a generated code.
            campo.setInteger(dm_.GeneraCodigoReferenciaCliente());
        } else if (dm_.ExisteReferenciaCliente(codigo)) {
            Error(QStringLiteral("Código Referencia Existe ...."));
            return false;
        }
    } catch (const fb::Error& e) {
        // Leaving the field is the user's command: told here, once, and the field keeps what was typed.
        qCWarning(lcPrecios) << "Código de referencia:" << e.message();
        // Only database errors are caught here. The method still returns true, so the user can
        // leave the field.
        Error(e.message());
    }
    return true;
}

QString ReglasReferencias::DigitoControl(const QString& entidad, const QString& sucursal, const QString& cuenta) {
    if (cuenta.trimmed().isEmpty()) return QString();
    // The bank entity and branch are joined into one argument. For example, "2100" and "0418" are
    // passed as "21000418".
    return FuncionesIdentificadores::DigitosControlCuenta(cuenta, entidad + sucursal);
}

QString ReglasReferencias::TrayectoZona(qint32 zona) {
    // Runs in its own transaction and commits it. A zone that is not found gives an empty route,
    // while a database error reaches the caller.
    fb::TransactionGuard guard(dm_.DataFactu);
    fb::Statement s(&dm_.DataFactu, &guard.transaction());
    s.setSql(QStringList{QStringLiteral("select Trayecto from ZonasVenta"),
                         QStringLiteral("where CodigoZonasVentas = :InCodigoTablas")});
    s.param(QStringLiteral("InCodigoTablas")).setInteger(zona);
    s.execQuery();
    QString trayecto;
    if (!s.eof()) trayecto = s.field(0).asString().trimmed();
    s.close();
    guard.commit();
    return trayecto;
}

QStringList ReglasReferencias::Trayectos() {
    return ReglasPreciosEspeciales::ListaConfiguracion(dm_, QStringLiteral("TrayectoCV"));
}

ReglasReferencias::Entradas ReglasReferencias::Lista(const QStringList& sql) {
    Entradas lista;
    try {
        fb::TransactionGuard guard(dm_.DataFactu);
        fb::Statement s(&dm_.DataFactu, &guard.transaction());
        s.setSql(sql);
        for (s.execQuery(); !s.eof(); s.next())
            lista.emplace_back(s.field(0).asInteger(), s.field(1).asString().trimmed());
        s.close();
        guard.commit();
    } catch (const fb::Error& e) {
        // The editor opens with the list empty; the user is told, as a save would take no choice.
        qCWarning(lcPrecios) << "Lista del editor de referencias:" << e.message();
        Error(e.message());
    }
    return lista;
}

ReglasReferencias::Entradas ReglasReferencias::FormasPago() {
    return Lista({QStringLiteral("select CodigoFormasPago, Denominacion from FormasPago"),
                  QStringLiteral("order by CodigoFormaspago")});
}

ReglasReferencias::Entradas ReglasReferencias::Representantes() {
    return Lista({QStringLiteral("select CodigoRepresentantes, Denominacion from Representantes"),
                  QStringLiteral("order by CodigoRepresentantes")});
}

ReglasReferencias::Resultado ReglasReferencias::Graba(const Combos& combos, qint32 clienteLista) {
    TIBDataGet& r = referencias_;
    // Refuses without a message when the dataset is neither inserting nor editing.
    if (!EnEdicion(r)) return Resultado::FalloBaseDatos;
    // Emitted before any field is read, so whatever is connected to it runs first.
    emit r.updatingRecord();
    if (r.fieldByName(QStringLiteral("Denominacion")).asString().trimmed().isEmpty()) {
        Error(QStringLiteral("Nombre Referencias InCorrecto ..."));
        return Resultado::FaltaDenominacion;
    }
    const bool alta = Insertando();
    // A new row without a code gets one through SalidaCodigo. If that code already exists, nothing
    // is saved.
    if (alta && r.fieldByName(kCodigo).isNull() && !SalidaCodigo()) return Resultado::FalloBaseDatos;
    const qint32 codigo = r.fieldByName(kCodigo).asInteger();

    std::vector<std::pair<QString, fb::Value>> valores;
    for (int i = 0; i < r.fieldCount(); ++i) {
        const fb::Field& f = r.field(i);
        if (f.kind() == fb::FieldKind::Data) valores.emplace_back(f.name(), f.value());
    }
    // The typed values are now held only in valores. Cancelling and rolling back gives the replay
    // a clean transaction.
    r.cancel();
    fb::Transaction* tr = r.transaction();
    if (tr && tr->active()) fb::rollbackQuietly(*tr);
    QString fallo;
    try {
        fb::TransactionGuard guard(*tr);
        PonFila(r, alta, codigo, valores);
        r.fieldByName(QStringLiteral("FormaPago")).setInteger(combos.FormaPago);
        // A combo left at -1 keeps the row's value on an edit and becomes 0 on an insert. For
        // example, an insert with -1 gives 0, an edit with -1 is left untouched, and 3 gives 3.
        if (alta || combos.Colaborador >= 0)
            r.fieldByName(QStringLiteral("Colaborador")).setInteger(qMax(combos.Colaborador, 0));
        if (alta || combos.OtroColaborador >= 0)
            r.fieldByName(QStringLiteral("OtroColaborador")).setInteger(qMax(combos.OtroColaborador, 0));
        // A new reference is an open one.
        if (alta) r.fieldByName(QStringLiteral("FechaFin")).clear();
        r.post();
        guard.commit();
    } catch (const Desaparecida&) {
        // The save is the card's command: told here, once, and the card stays open with what was typed.
        fallo = QStringLiteral("Referencia No Existe ...");
    } catch (const std::exception& e) {
        qCWarning(lcPrecios) << "Grabando la referencia" << codigo << ":" << e.what();
        fallo = core::TextoExcepcion(e);
    }
    if (!fallo.isEmpty()) {
        Error(fallo);
        // What was typed stays in the editor, to be put right and saved again.
        try {
            if (tr && tr->active()) fb::rollbackQuietly(*tr);
            PonFila(r, alta, codigo, valores);
        } catch (const std::exception& e) {
            // The save's failure has been told; this only loses the typing, which the log says.
            qCWarning(lcPrecios) << "Recuperando la referencia" << codigo << ":" << e.what();
        } catch (const Desaparecida&) {
            // The save's failure has been told; the editor simply has no row left to show.
            qCWarning(lcPrecios) << "La referencia" << codigo << "ya no existe";
        }
        return Resultado::FalloBaseDatos;
    }
    // Guardado and EnteroBusqueda both take the saved code. The list is then reloaded for the
    // customer being listed, not necessarily the row's own.
    guardado_ = codigo;
    dm_.EnteroBusqueda = codigo;
    Carga(clienteLista);
    r.locate(kCodigo, fb::Value(codigo));
    return Resultado::Grabado;
}

void ReglasReferencias::Cancela() {
    try {
        // Any exception is only logged, so closing the editor always goes ahead.
        if (EnEdicion(referencias_)) referencias_.Cancela();
    } catch (const std::exception& e) {
        // The editor is going and nothing of the row was posted: closing must not be stopped.
        qCWarning(lcPrecios) << "Cerrando el editor de referencias:" << e.what();
    }
}
