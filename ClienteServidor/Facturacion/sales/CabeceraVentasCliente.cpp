// The header's customer: its check, what loading it fills in, and the header's payment method.
// The reads are one-row lookups that end by rollback; a failed read throws, for the command that
// started it to show: no row and no read are not the same answer.
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/sales/CabeceraVentasPantalla.h"
#include "ClienteServidor/Facturacion/sales/PantallaVentas.h"
#include "ClienteServidor/Facturacion/sales/RegistroVentas.h"
#include "ClienteServidor/Facturacion/sales/ReglasCabeceraVentas.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace {


const QString kEfectivoMostrador = QStringLiteral("Efectivo Mostrador");

// The payment method of that medium, or of that code: code and medium, false without a row.
bool LeeFormaPago(fb::Attachment& db, const QStringList& sql, const QString& parametro, const fb::Value& valor,
                  qint32& Codigo, QString& Medio) {
    fb::TransactionGuard guard(db);
    fb::Statement s(&db, &guard.transaction());
    s.setSql(sql);
    s.param(parametro).setValue(valor);
    s.execQuery();
    if (s.eof()) return false;
    Codigo = s.field(0).asInteger();
    Medio = s.field(1).asString().trimmed();
    s.close();
    return true;
}

}  // namespace

bool CabeceraVentasPantalla::ValidaCliente(int Codigo) {
    auto rechaza = [this] {
        Rechaza(TCampoCabecera::Rechazo());
        return false;
    };
    if (Codigo == 0) {
        const auto r = Busca(0);
        if (!r) {
            Pon(QStringLiteral("Cliente"), QString());
            PonEntero(QStringLiteral("Codigo"), 0);
            return rechaza();
        }
        PonEntero(QStringLiteral("Codigo"), r->ClienteBusqueda);
        Pon(QStringLiteral("Cliente"), r->CuentaBusqueda);
    } else if (!LeeCliente() && !p_.AltaClienteInexistente()) {
        return rechaza();
    }
    CargaCliente();
    if (FuncionesTexto::EsSi(p_.Estado.Cliente.VerObservaciones)) p_.MuestraObservacionesCliente();
    const TCampoCabecera r =
        ReglasCabeceraVentas::ValidaPermitirAlbaran(p_.Estado.Cliente.PermitirAlbaran, Texto(QStringLiteral("Factura")));
    Rechaza(r);
    return r.Valido;
}

void CabeceraVentasPantalla::CargaCliente() { LeeCliente(); }

bool CabeceraVentasPantalla::LeeCliente() {
    const qint32 codigo = Entero(QStringLiteral("Codigo"));
    if (codigo == 0) {
        if (Cabecera().state() == fb::DataSetState::Edit) Pon(QStringLiteral("Denominacion"), QString());
        return false;
    }
    const bool conFormaPago = FuncionesTexto::EsSi(OpVentas().FormaPagoCV);
    QStringList sql{
        QStringLiteral("Select Codigo, CodigoCuentas, C.Denominacion, FormaPago, Representante, Colaborador, "
                       "ZonaVenta, Divisa, AgenciaTTe, Tarifa, FormatoFactura, FormatoAlbaran, DtoProntoPago,"),
        QStringLiteral("DtoComercial, RecEquivalencia, VerObservaciones, Obs1, Obs2, Obs3, Obs4, PermitirAlbaran, "
                       "C.Riesgo, C.Idioma, C.NotificaViaEMail, C.EMail, C.SubCoste")};
    if (conFormaPago) {
        sql.last() += QStringLiteral(", MedioPago");
        sql << QStringLiteral("From VClientes C, FormasPago F");
    } else {
        sql << QStringLiteral("From VClientes C");
    }
    sql << QStringLiteral("Where Codigo = :InCodigo");
    if (conFormaPago) sql << QStringLiteral("  and C.FormaPago = F.CodigoFormasPago");

    std::vector<fb::Value> fila;
    {
        TDMFactu& dm = p_.Contexto().Factu();
        fb::TransactionGuard guard(dm.DataFactu);
        fb::Statement s(&dm.DataFactu, &guard.transaction());
        s.setSql(sql);
        s.param(QStringLiteral("InCodigo")).setInteger(codigo);
        s.execQuery();
        if (s.eof()) return false;
        for (int i = 0; i < s.fieldCount(); ++i) fila.push_back(s.field(i));
        s.close();
    }
    auto t = [&fila](int i) { return fila[i].asString().trimmed(); };
    auto n = [&fila](int i) { return static_cast<qint32>(fila[i].asInteger()); };
    auto d = [&fila](int i) { return fila[i].asDouble(); };

    TClienteDocumento& cli = p_.Estado.Cliente;
    cli.Codigo = codigo;
    cli.VerObservaciones = t(15);
    cli.Obs1 = t(16);
    cli.Obs2 = t(17);
    cli.Obs3 = t(18);
    cli.Obs4 = t(19);
    cli.PermitirAlbaran = t(20);
    cli.Riesgo = d(21);
    cli.Idioma = n(22);
    cli.NotificaViaEMail = t(23);
    cli.EMail = t(24);
    cli.SubCoste = t(25);
    const QString medio = conFormaPago ? t(26) : QString();

    const QString cuenta = t(1);
    const bool contado = !cuenta.isEmpty() && cuenta == OpVentas().CtaTpvCV.texto().trimmed();
    const int recargo = FuncionesTexto::EsSi(t(14)) ? 1 : 0;
    auto ponCliente = [&] {
        Pon(QStringLiteral("Cliente"), cuenta);
        // The counter-sale customer's name is typed by hand.
        if (!contado) Pon(QStringLiteral("Denominacion"), t(2));
    };
    ponCliente();
    PonEntero(QStringLiteral("RecEquivalencia"), recargo);

    if (Insertando()) {
        if (conFormaPago) {
            cli.FormaPago = n(3);
            cli.MedioPago = medio;
        }
        ponCliente();
        auto ponSiMostrada = [this](const char* columna, const fb::Value& v) {
            const QString c = QString::fromLatin1(columna);
            if (fb::Field* f = Campo(c); f && Mostrada(c)) f->setValue(v);
        };
        ponSiMostrada("FormaPago", fila[3]);
        ponSiMostrada("Representante", fila[4]);
        ponSiMostrada("Colaborador", fila[5]);
        ponSiMostrada("ZonaVenta", fila[6]);
        ponSiMostrada("Divisa", n(7) == 0 ? fb::Value(1) : fila[7]);
        ponSiMostrada("AgenciaTTe", fila[8]);
        ponSiMostrada("TantoProntoPago", fila[12]);
        ponSiMostrada("TantoGeneral", fila[13]);
        ponSiMostrada("Exportacion", fb::Value(QStringLiteral("1")));
        ponSiMostrada("SubCoste", fila[25]);
        PonEntero(QStringLiteral("RecEquivalencia"), recargo);
    }

    const QString tarifa = t(9);
    cli.Tarifa = FuncionesTexto::TextoToEntero(tarifa);
    cli.LetraTarifa = tarifa.left(1).trimmed();
    cli.FormatoFactura = n(10);
    cli.FormatoAlbaran = n(11);
    cli.DtoComercial = static_cast<int>(d(13));

    if (Cabecera().state() == fb::DataSetState::Edit && TAp().PerfilUsuario.trimmed() == QLatin1String("Venta Mostrador") &&
        !Texto(QStringLiteral("Factura")).isEmpty() && medio != kEfectivoMostrador &&
        core::mensaje(core::TipoMensaje::Confirmacion,
                      QStringLiteral("La Forma de Pago de este Cliente no se correponde con Forma de Pago EFECTIVO "
                                     "MOSTRADOR\n   deberá Ud. pedir al Cliente si efectuará el pago de la siguiente "
                                     "por CAJA, TARJETA, TALON ..."),
                      core::Botones::OkCancel) == core::Respuesta::Ok) {
        qint32 forma = 0;
        QString medioMostrador;
        if (LeeFormaPago(p_.Contexto().Conexion().DataFactu,
                         {QStringLiteral("select CodigoFormasPago, MedioPago from FormasPago"),
                          QStringLiteral(" where MedioPago = :InMedioPago")},
                         QStringLiteral("InMedioPago"), fb::Value(kEfectivoMostrador), forma, medioMostrador)) {
            cli.FormaPago = forma;
            cli.MedioPago = medioMostrador;
            if (Mostrada(QStringLiteral("FormaPago"))) PonEntero(QStringLiteral("FormaPago"), forma);
        }
    }
    return true;
}

void CabeceraVentasPantalla::CargaFormaPago() {
    qint32 codigo = 0;
    QString medio;
    if (LeeFormaPago(p_.Contexto().Conexion().DataFactu,
                     {QStringLiteral("Select CodigoFormasPago, MedioPago from FormasPago"),
                      QStringLiteral("Where CodigoFormasPago = :InCodigoFormasPago")},
                     QStringLiteral("InCodigoFormasPago"), fb::Value(Entero(QStringLiteral("FormaPago"))), codigo,
                     medio)) {
        p_.Estado.Cliente.FormaPago = codigo;
        p_.Estado.Cliente.MedioPago = medio;
    }
}
