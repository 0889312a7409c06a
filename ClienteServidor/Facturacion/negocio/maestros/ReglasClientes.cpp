/*
 * Customer card rules: lists for its selectors, what happens when a code field is left, and the
 * save of the Cuentas row being inserted or edited, all working on one shared dataset. The save
 * copies the card's selections into the row, checks denomination, number and account, and gathers
 * the row's columns. It hands them to GrabaCuenta as a new or an existing account, with the
 * cascade discounts written in the same transaction when the full card and its option call for
 * them. It then records the stored number and account in DMFactu and reopens the list from that
 * number. Tarjeta decides which selections are copied and which customer types the list shows.
 */
#include "ClienteServidor/Facturacion/negocio/maestros/ReglasClientes.h"

#include <algorithm>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/maestros/CategoriaMaestros.h"
#include "ClienteServidor/Facturacion/negocio/maestros/GrabaCuenta.h"
#include "ClienteServidor/Facturacion/negocio/maestros/RutinasCuenta.h"
#include "IBObjetos/core/FilasAnteriores.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace {

const QString kCodigo = QStringLiteral("Codigo");
const QString kCuenta = QStringLiteral("CodigoCuentas");
// The ledger root for customers. It is passed when a typed account is interpreted and when the
// next free account is generated.
const QString kMayorClientes = QStringLiteral("4300");

void Error(const QString& texto) { core::mensaje(core::TipoMensaje::Error, texto); }

// A lookup of the card's lists; a database error is shown and the list keeps what it got.
template <typename Fila>
void Consulta(TDMFactu& dm, const SentenciaSQL& sentencia, Fila fila) {
    try {
        fb::TransactionGuard guard(dm.DataFactu);
        fb::Statement s(&dm.DataFactu, &guard.transaction());
        AsignaSentencia(s, sentencia);
        // Each row is handed to the callback as it is read. An error partway through keeps the
        // rows already handed over, and the transaction is committed only when reading succeeds.
        for (s.execQuery(); !s.eof(); s.next()) fila(s);
        s.close();
        guard.commit();
    } catch (const std::exception& e) {
        // The list's load: told here, once, and the window stays usable.
        qCWarning(lcMaestros) << "Ficha de clientes:" << sentencia.Lineas.join(' ') << e.what();
        Error(core::TextoExcepcion(e));
    }
}

// The cascade discounts of the customer, inside the save's transaction: updated when it has its
// row, inserted otherwise.
void GrabaDescuentos(fb::Attachment& db, fb::Transaction& tr, qint32 cliente, const std::array<double, 5>& d) {
    // The row count decides between updating the customer's single discount row and inserting a
    // new one. Because this runs in the save's transaction, the discounts commit or fail together
    // with the customer.
    fb::Statement s(&db, &tr);
    s.setSql(QStringList{QStringLiteral("select Count( * ) "), QStringLiteral(" from TramosDescuentos"),
                         QStringLiteral(" where Cliente = :InCliente")});
    s.param(QStringLiteral("InCliente")).setInteger(cliente);
    s.execQuery();
    const qint64 filas = s.eof() ? 0 : s.field(0).asInt64();
    s.close();
    if (filas != 0)
        s.setSql(QStringList{QStringLiteral("update TramosDescuentos"),
                             QStringLiteral(
                                 "   set Cascada1 = :InCascada1, Cascada2 = :InCascada2, Cascada3 = :InCascada3,"),
                             QStringLiteral("       Cascada4 = :InCascada4, Cascada5 = :InCascada5"),
                             QStringLiteral(" where Cliente = :InCliente")});
    else
        s.setSql(QStringList{
            QStringLiteral("insert into TramosDescuentos( Primario, Cliente, Cascada1, Cascada2, Cascada3, "),
            QStringLiteral("                              Cascada4, Cascada5 )"),
            QStringLiteral("                      values( Gen_Id( GeTramosDescuentos, 1 ), :InCliente, :InCascada1, "
                           ":InCascada2, :InCascada3, "),
            QStringLiteral("                              :InCascada4, :InCascada5 )")});
    s.param(QStringLiteral("InCliente")).setInteger(cliente);
    // Single precision, as the discounts always went.
    for (int i = 0; i < 5; ++i)
        s.param(QStringLiteral("InCascada") + QString::number(i + 1))
            .setDouble(static_cast<double>(static_cast<float>(d[static_cast<size_t>(i)])));
    s.execQuery();
}

}  // namespace

ReglasClientes::ReglasClientes(TDMFactu& dm, TIBDataGet& cuentas, const TRegistroAp& Ap)
    : dm_(dm), ap_(Ap), cuentas_(cuentas) {}

bool ReglasClientes::Editando() const {
    return cuentas_.state() == fb::DataSetState::Insert || cuentas_.state() == fb::DataSetState::Edit;
}

// ---------------------------------------------------------------------------------------------
// Lists

QStringList ReglasClientes::FormatosDisenos(const QString& documento) const {
    // The list is indexed by format number: item 0 is blank and items 1 to 29 are bare numbers. A
    // stored design with a format from 1 to 19 replaces its item with the number, a space and its
    // denomination. Formats 20 to 29 stay bare, and formats outside that range are ignored. When
    // one format has several denominations, the last row read wins.
    QStringList items{QString()};
    for (int n = 1; n <= 29; ++n) items << QString::number(n);
    SentenciaSQL s;
    s << QStringLiteral("select distinct Denominacion, Formato from DisenosDocumentos")
      << QStringLiteral("   where Genero = 'Ventas'") << QStringLiteral("     and Documento = :InDocumento")
      << QStringLiteral("order by Formato");
    s.Parametro(QStringLiteral("InDocumento"), fb::Value(documento));
    Consulta(dm_, s, [&items](fb::Statement& q) {
        const int formato = q.field(QStringLiteral("Formato")).asInteger();
        if (formato >= 1 && formato <= 19)
            items[formato] = QString::number(formato) + QLatin1Char(' ') +
                             q.field(QStringLiteral("Denominacion")).asString().trimmed();
    });
    return items;
}

ReglasClientes::Entradas ReglasClientes::CentrosCoste() const {
    // The first entry, "Ninguno" with an empty code, lets the card choose no cost centre. Centres
    // with a blank denomination are left out.
    Entradas entradas{{QStringLiteral("Ninguno"), QString()}};
    SentenciaSQL s;
    s << QStringLiteral("select * from CentrosCoste") << QStringLiteral(" where TrimM(Denominacion)<>'' ")
      << QStringLiteral(" order by CodigoCentrosCoste");
    Consulta(dm_, s, [&entradas](fb::Statement& q) {
        entradas.append({q.field(QStringLiteral("Denominacion")).asString().trimmed(),
                         q.field(QStringLiteral("CodigoCentrosCoste")).asString().trimmed()});
    });
    return entradas;
}

bool ReglasClientes::DescuentoCascada() const {
    return dm_.SacaItemConfiguracion(QStringLiteral("DescuentoCascadaLV")) == QLatin1String("Si");
}

// The figures are set to zeros first, and only the first row is used. The result is false when the
// customer has no row, and also when the read failed before a row arrived, because Consulta keeps
// errors to itself.
bool ReglasClientes::LeeDescuentos(qint32 cliente, std::array<double, 5>& descuentos) const {
    descuentos.fill(0);
    bool hay = false;
    SentenciaSQL s;
    s << QStringLiteral("select Cascada1, Cascada2, Cascada3, Cascada4, Cascada5")
      << QStringLiteral(" from TramosDescuentos") << QStringLiteral(" where Cliente = :InCliente");
    s.Parametro(QStringLiteral("InCliente"), fb::Value(static_cast<qint64>(cliente)));
    Consulta(dm_, s, [&](fb::Statement& q) {
        if (hay) return;
        hay = true;
        for (int i = 0; i < 5; ++i) descuentos[static_cast<size_t>(i)] = q.field(i).asDouble();
    });
    return hay;
}

// ---------------------------------------------------------------------------------------------
// Code fields

void ReglasClientes::SalidaNumero() {
    if (!Editando()) return;
    try {
        fb::Field& numero = cuentas_.fieldByName(kCodigo);
        // A number that reads as 0 is replaced by the next generated customer number; any other
        // number is left as typed.
        if (TIBFunciones::TextoToEntero(numero.asString()) == 0) numero.setInteger(dm_.GeneraCodigoCliente());
    } catch (const fb::Error& e) {
        // The save looks for a free number again; the field is not held meanwhile.
        qCWarning(lcMaestros) << "Número de cliente:" << e.message();
        Error(e.message());
    }
}

bool ReglasClientes::SalidaCuenta() {
    // An edit never changes the account, so leaving the field always succeeds there.
    if (cuentas_.state() != fb::DataSetState::Insert) return true;
    try {
        fb::Field& cuenta = cuentas_.fieldByName(kCuenta);
        const RutinasCuenta::CodigoCuentaTecleado t =
            RutinasCuenta::InterpretaCodigoCuenta(cuenta.asString().trimmed(), kMayorClientes);
        // The typed text is read either as a ledger root or as a complete account. A root is
        // replaced by the next free account under it. A complete account is written and, if it
        // already exists, refused, and false keeps the focus in the field. A database error
        // returns true.
        if (!t.Mayor.isEmpty()) {
            QString siguiente;
            dm_.GeneraCodigoCuenta(t.Mayor, siguiente);
            cuenta.setString(siguiente);
        } else if (!t.Completa.isEmpty()) {
            cuenta.setString(t.Completa);
            if (dm_.ExisteCuenta(t.Completa)) {
                Error(QStringLiteral("Cuenta ya Existe ..."));
                return false;
            }
        }
    } catch (const fb::Error& e) {
        // Leaving the field is the user's command: told here, once, and the field keeps what was typed.
        qCWarning(lcMaestros) << "Cuenta de cliente:" << e.message();
        Error(e.message());
    }
    return true;
}

void ReglasClientes::CuentaPeluqueria() {
    // On a new customer with the Peluqueria option, the account is derived from the customer
    // number and overwrites whatever was typed.
    if (cuentas_.state() != fb::DataSetState::Insert || !(ap_.Peluqueria == QStringLiteral("Si"))) return;
    try {
        const qint32 numero = TIBFunciones::TextoToEntero(cuentas_.fieldByName(kCodigo).asString());
        cuentas_.fieldByName(kCuenta).setString(RutinasCuenta::CuentaPeluqueria(kMayorClientes, numero));
    } catch (const fb::Error& e) {
        // Leaving the field is the user's command: told here, once, and the field keeps what was typed.
        qCWarning(lcMaestros) << "Cuenta de peluquería:" << e.message();
        Error(e.message());
    }
}

void ReglasClientes::SalidaNumeroAutoVenta() {
    if (!Editando()) return;
    // The number is settled first; after that, only a blank account gets the next account under
    // the customer root.
    SalidaNumero();
    try {
        fb::Field& cuenta = cuentas_.fieldByName(kCuenta);
        if (cuenta.asString().trimmed().isEmpty()) {
            QString siguiente;
            dm_.GeneraCodigoCuenta(kMayorClientes, siguiente);
            cuenta.setString(siguiente);
        }
    } catch (const fb::Error& e) {
        // Leaving the field is the user's command: told here, once, and the field keeps what was typed.
        qCWarning(lcMaestros) << "Cuenta de cliente (autoventa):" << e.message();
        Error(e.message());
    }
}

// ---------------------------------------------------------------------------------------------
// The save

void ReglasClientes::CopiaSelectores(Tarjeta tarjeta, const SeleccionCliente& s) {
    // An empty text is stored as null. The Peluqueria card copies only the first three texts and
    // always sets payment method 1. The other cards copy the day and surcharge fields, and the
    // full card copies the rest as well.
    const auto pon = [this](const char* campo, const fb::Value& valor) {
        cuentas_.fieldByName(QLatin1String(campo)).setValue(valor);
    };
    const auto texto = [&pon](const char* campo, const QString& t) {
        pon(campo, t.isEmpty() ? fb::Value() : fb::Value(t));
    };
    texto("ClaveVia", s.ClaveVia);
    texto("VerObservaciones", s.VerObservaciones);
    texto("Visible", s.Visible);
    if (tarjeta == Tarjeta::Peluqueria) {
        pon("FormaPago", fb::Value(1));
        return;
    }
    texto("DiaFijoA", s.DiaFijoA);
    texto("DiaFijoB", s.DiaFijoB);
    texto("DiaFijoC", s.DiaFijoC);
    texto("RecEquivalencia", s.RecEquivalencia);
    if (tarjeta == Tarjeta::Completa) {
        texto("Tarifa", s.Tarifa);
        texto("CopiasFacturas", s.CopiasFacturas);
        texto("CopiasAlbaranes", s.CopiasAlbaranes);
        texto("PermitirAlbaran", s.PermitirAlbaran);
        texto("Obsoleto", s.Obsoleto);
        // Only the number part of the format item is stored: "3 " followed by a denomination
        // becomes "3", and "12 " followed by one becomes "12".
        texto("FormatoFactura", s.FormatoFactura.left(2).trimmed());
        texto("FormatoAlbaran", s.FormatoAlbaran.left(2).trimmed());
        // A negative selector index is clamped to 0 before it is stored.
        pon("MesVacaciones", fb::Value(std::max(0, s.MesVacaciones)));
        pon("Idioma", fb::Value(std::max(0, s.Idioma)));
        pon("TipoNif", fb::Value(std::max(0, s.TipoNif)));
        pon("TipoFacturacion", fb::Value(QString::number(std::max(0, s.TipoFacturacion))));
        pon("SubCoste", fb::Value(TIBFunciones::TextoToEntero(s.SubCoste)));
    }
    // With the FormaPagoCV option, a payment method that reads as 0 becomes 1, on every kind of
    // card.
    if (OpVentas().FormaPagoCV == QStringLiteral("Si") &&
        TIBFunciones::TextoToEntero(cuentas_.fieldByName(QStringLiteral("FormaPago")).asString()) == 0)
        pon("FormaPago", fb::Value(1));
}

ReglasClientes::Resultado ReglasClientes::Graba(Tarjeta tarjeta, const SeleccionCliente& s) {
    const fb::DataSetState estado = cuentas_.state();
    // A browsed row that is not empty can still be saved as it stands, without any selections
    // copied. Only an inactive dataset or an empty one returns SinFila.
    if (!cuentas_.active() || (estado == fb::DataSetState::Browse && cuentas_.isEmpty())) {
        qCWarning(lcMaestros, "Grabar cliente sin fila");
        return Resultado::SinFila;
    }
    const bool alta = estado == fb::DataSetState::Insert;

    try {
        if (estado != fb::DataSetState::Browse) {
            // What the bound fields hold that they have not handed over yet.
            emit cuentas_.updatingRecord();
            CopiaSelectores(tarjeta, s);
            if (alta) {
                QString numero = s.Numero.trimmed();
                // Dots are removed from a new number, so "1.234" is stored as "1234".
                numero.remove(QLatin1Char('.'));
                cuentas_.fieldByName(kCodigo).setString(numero);
                cuentas_.fieldByName(kCuenta).setString(s.Cuenta.trimmed());
            }
        }
    } catch (const fb::Error& e) {
        // The save is the card's command: told here, once, and the card stays open with what was typed.
        qCWarning(lcMaestros) << "Ficha de cliente:" << e.message();
        Error(e.message());
        return Resultado::FalloBaseDatos;
    }

    // These checks come after the copy, so they test what will actually be written, including
    // generated numbers and accounts.
    if (cuentas_.fieldByName(QStringLiteral("Denominacion")).asString().trimmed().isEmpty()) {
        Error(QStringLiteral("Denominación Cuenta InCorrecta ..."));
        return Resultado::FaltaDenominacion;
    }
    if (cuentas_.fieldByName(kCodigo).asString().trimmed().isEmpty()) {
        Error(QStringLiteral("Código InCorrecto ..."));
        return Resultado::FaltaCodigo;
    }
    if (cuentas_.fieldByName(kCuenta).asString().trimmed().isEmpty()) {
        Error(QStringLiteral("Código Cuentas InCorrecto ..."));
        return Resultado::FaltaCuenta;
    }

    const qint32 numero = TIBFunciones::TextoToEntero(cuentas_.fieldByName(kCodigo).asString());
    // The account is cut to 9 characters, and that cut value is used both as the key and as the
    // stored account.
    const QString cuenta = cuentas_.fieldByName(kCuenta).asString().trimmed().left(9);
    GrabaCuenta::Columnas fila = GrabaCuenta::ColumnasFila(cuentas_);
    GrabaCuenta::PonColumna(fila, QStringLiteral("Masa"), fb::Value(QStringLiteral("R")));
    GrabaCuenta::PonColumna(fila, QStringLiteral("UpStamp"), fb::Value(TIBFunciones::FechaCorta(core::Reloj::hoy())));
    GrabaCuenta::PonColumna(fila, QStringLiteral("UpUsuario"), fb::Value(static_cast<qint64>(ap_.CodigoUsuario)));

    GrabaCuenta::Complemento descuentos;
    // The discounts are written only by the full card with the cascade option. The array is
    // captured by value so the callback owns its figures while GrabaCuenta runs it.
    if (tarjeta == Tarjeta::Completa && DescuentoCascada()) {
        const std::array<double, 5> cascadas = s.Cascadas;
        descuentos = [cascadas](fb::Attachment& db, fb::Transaction& tr, const GrabaCuenta::Resultado& r) {
            GrabaDescuentos(db, tr, r.Numero, cascadas);
        };
    }

    fb::Attachment& db = *cuentas_.database();
    GrabaCuenta::Resultado guardado;
    try {
        // A new customer takes the number and account that GrabaCuenta returns, which can differ
        // from those typed. An existing customer keeps its own.
        if (alta) {
            guardado =
                GrabaCuenta::Nueva(db, GrabaCuenta::Numeracion::Clientes, fila, numero, cuenta, true, descuentos);
        } else {
            GrabaCuenta::Existente(db, cuenta, fila, numero, descuentos);
            guardado.Numero = numero;
            guardado.Cuenta = cuenta;
        }
    } catch (const fb::Error& e) {
        // Nothing was stored; the row stays as typed for another try.
        qCWarning(lcMaestros) << "Grabando el cliente" << numero << cuenta << ":" << e.message();
        fb::Transaction lectura(&db);
        fb::Statement consulta(&db, &lectura);
        dm_.TrataErrorBaseDatos(e.message(), nullptr, &consulta);
        return Resultado::FalloBaseDatos;
    } catch (const std::exception& e) {
        // The save is the card's command: told here, once, and the card stays open with what was typed.
        qCWarning(lcMaestros) << "Grabando el cliente" << numero << cuenta << ":" << e.what();
        Error(core::TextoExcepcion(e));
        return Resultado::FalloBaseDatos;
    }

    // The search values are set from what was actually stored, before the list is reopened on it.
    dm_.ClienteBusqueda = guardado.Numero;
    dm_.CuentaBusqueda = guardado.Cuenta;
    try {
        cuentas_.Cancela();
        ReseleccionaLista(tarjeta, guardado.Numero);
    } catch (const std::exception& e) {
        // The customer is stored: only the list could not follow.
        qCWarning(lcMaestros) << "Lista de clientes tras grabar" << guardado.Numero << ":" << e.what();
        Error(core::TextoExcepcion(e));
    }
    return Resultado::Grabado;
}

// The full card's list also includes accounts of type 'ILC'. Both lists start at the saved number
// and are ordered by number.
void ReglasClientes::ReseleccionaLista(Tarjeta tarjeta, qint32 numero) {
    SentenciaSQL s;
    if (tarjeta == Tarjeta::Completa)
        s << QStringLiteral("select * from Cuentas") << QStringLiteral("where (    TipoCuenta = 'CLI'")
          << QStringLiteral("        or TipoCuenta = 'ILC' )");
    else
        s << QStringLiteral("Select * From Cuentas") << QStringLiteral("where TipoCuenta = 'CLI'");
    s << QStringLiteral("  and Codigo >= :InCodigo") << QStringLiteral("Order By Codigo");
    s.Parametro(QStringLiteral("InCodigo"), fb::Value(static_cast<qint64>(numero)));
    cuentas_.close();
    // The dataset's transaction, if it is still active, is committed before the new statement is
    // assigned and the dataset reopened.
    if (fb::Transaction* tr = cuentas_.transaction(); tr && tr->active()) {
        fb::TransactionGuard fin(*tr);
        fin.commit();
    }
    AsignaSentencia(cuentas_, s);
    cuentas_.AbrePaginado();
    // GuardaTope and IncluyeAnteriores run only when the reopen succeeded.
    if (cuentas_.active()) {
        cuentas_.GuardaTope();
        core::IncluyeAnteriores(cuentas_);
    }
}
