// The closing lines of each delivery note inside a printed invoice (totals, container subtotals)
// and the footer fields: certifications, the masked bank account, statistics, unit sums, payment
// texts, advances and rates of VAT classes without VAT.
#include <QStringList>

#include "ClienteServidor/Facturacion/datamodules/modulos/ConsultasImpresion.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTeso.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMVistas.h"
#include "ClienteServidor/Facturacion/sales/ImpresionDocumentoVentas.h"
#include "ClienteServidor/Facturacion/sales/ImpresionDocumentoVentasCampos.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/db/FieldFormat.h"
#include "IBObjetos/print/TIBReportDocGet.h"

#include <cmath>

using namespace impresion_ventas;

namespace {

QString TextoNumero(double v) { return fb::Value::formatDouble(v); }

// A value of the header of one delivery note of the working period.
double ValorCabeceraAlbaran(const QString& Expresion, const QString& Albaran) {
    // The period is the application's working period.
    return ConsultasImpresionVentas::ValorCabeceraAlbaran(DMFactu().DataFactu, Expresion, Albaran, TAp().Periodo);
}

// A sum over the lines of the document printed: by invoice, else by delivery note; 0 with neither.
double SumaDocumento(const QString& Factura, const QString& Albaran, const QString& Expresion,
                     const QString& Condicion) {
    return ConsultasImpresionVentas::SumaDocumento(DMFactu().DataFactu, Factura, Albaran, Expresion, Condicion,
                                                   TAp().Periodo);
}

}  // namespace

double ImpresionDocumentoVentas::SumaAlbaran(const QString& Expresion, const QString& Condicion) const {
    // Sums only over AlbaranEnCurso, never by invoice.
    return SumaDocumento(QString(), AlbaranEnCurso, Expresion, Condicion);
}

// Called after each line. It closes the current delivery note when the lines are exhausted or the
// next line belongs to another delivery note than AlbaranEnCurso.
void ImpresionDocumentoVentas::LineaVirtualDespuesLineas() {
    fb::DataSet* lin = Lineas();
    const bool fin = !lin || !lin->active() || lin->eof();
    const QString albaran = Texto(lin, QStringLiteral("AlbaranCabecera")).trimmed();
    // Same delivery note and more lines: nothing to close yet.
    if (!fin && albaran == AlbaranEnCurso) return;
    if (QString(DMFactu().IncluirAlbaranes) == QLatin1String("Pi")) CierreAlbaran();
    if (QString(DMFactu().IncluirContenedores) == QLatin1String("Pi")) CierreContenedor();
}

// Each DENOMINACION or MODELO field of the design prints its own total line, in bold and on a new
// line. A design without either field prints nothing.
void ImpresionDocumentoVentas::CierreAlbaran() {
    const int ultimo = r_.GetCamposLinea.Count() - 1;
    for (int i = 0; i <= ultimo; ++i) {
        TGetCampoLinea& campo = r_.GetCamposLinea[i];
        const QString nombre = campo.Nombre.toUpper();
        if (nombre != QLatin1String("DENOMINACION") && nombre != QLatin1String("MODELO")) continue;
        // The sums are queried again for each matching field.
        const double unidades = SumaAlbaran(QStringLiteral("L.TotalUnidades"));
        const double importe = SumaAlbaran(QStringLiteral("L.Importe"));
        const FuenteResaltada fuente(&campo, Reglas.FuentesSinCopia, efNegrita);
        // Only the last field of the design passes 1 for baja to ImprimeEnColumna.
        const int baja = i == ultimo ? 1 : 0;
        r_.ImprimeEnColumna(QStringLiteral("Totales Albarán"), QStringLiteral("Denominacion"), baja, fuente.get());
        r_.ImprimeEnColumna(TextoNumero(unidades), QStringLiteral("TotalUnidades"), baja, fuente.get());
        r_.ImprimeEnColumna(TextoNumero(importe), QStringLiteral("Importe"), baja, fuente.get());
        r_.AvanzaLinea();
    }
    // Moves on to the delivery note of the current line, which is empty once the lines are
    // exhausted.
    AlbaranEnCurso = Texto(Lineas(), QStringLiteral("AlbaranCabecera")).trimmed();
}

// Prints a single bold line in which each known column of the design gets its own sum or weight.
// Columns not listed here stay empty.
void ImpresionDocumentoVentas::CierreContenedor() {
    const int ultimo = r_.GetCamposLinea.Count() - 1;
    // Only the combined DENOMINACION text uses this mask; the other values use TextoNumero.
    const QString mascara = QStringLiteral("####,###.##");
    const auto peso = [&](const char* Titulo, const char* Expresion) {
        return QString::fromUtf8(Titulo) +
               fb::formatNumber(ValorCabeceraAlbaran(QString::fromLatin1(Expresion), AlbaranEnCurso), mascara);
    };
    // Unless PaletsDecimales is on, pallets are rounded half away from zero, e.g. 2.5 gives 3.
    const auto palets = [&](double Suma) { return Reglas.PaletsDecimales ? Suma : std::round(Suma); };
    for (int i = 0; i <= ultimo; ++i) {
        TGetCampoLinea& campo = r_.GetCamposLinea[i];
        const QString nombre = campo.Nombre.toUpper();
        QString valor;
        bool hay = true;
        // The conditions are appended to the query as they stand, hence their leading "and".
        if (nombre == QLatin1String("CAJAS"))
            valor = TextoNumero(SumaAlbaran(QStringLiteral("L.Cajas")));
        else if (nombre == QLatin1String("PIEZAS"))
            valor = TextoNumero(SumaAlbaran(QStringLiteral("L.Piezas")));
        else if (nombre == QLatin1String("PALETS"))
            valor = TextoNumero(palets(SumaAlbaran(QStringLiteral("L.Palets"))));
        else if (nombre == QLatin1String("TOTALUNIDADES"))
            valor = TextoNumero(SumaAlbaran(QStringLiteral("L.TotalUnidades")));
        else if (nombre == QLatin1String("METROSCUADRADOS"))
            valor = TextoNumero(SumaAlbaran(QStringLiteral("L.MetrosCuadrados")));
        else if (nombre == QLatin1String("METROS"))
            valor =
                TextoNumero(SumaAlbaran(QStringLiteral("L.TotalUnidades"), QStringLiteral("  and L.Factor = 'Mts.'")));
        else if (nombre == QLatin1String("PIEZAS1"))
            valor =
                TextoNumero(SumaAlbaran(QStringLiteral("L.TotalUnidades"), QStringLiteral("  and L.Factor = 'Pzs.'")));
        else if (nombre == QLatin1String("OTROS"))
            valor = TextoNumero(SumaAlbaran(QStringLiteral("L.TotalUnidades"),
                                            QStringLiteral("  and L.Factor <> 'Mts.' and L.Factor <> 'Pzs.'")));
        else if (nombre == QLatin1String("MODELO"))
            valor = QStringLiteral("P.Bruto: ") +
                    TextoNumero(ValorCabeceraAlbaran(QStringLiteral("Max( C.PesoBruto )"), AlbaranEnCurso));
        else if (nombre == QLatin1String("COLORARTICULO"))
            valor = QStringLiteral("P.Neto: ") +
                    TextoNumero(ValorCabeceraAlbaran(Reglas.NetoAntesBruto ? QStringLiteral("Max( C.PesoNeto )")
                                                                           : QStringLiteral("Sum( T.SumaPeso )"),
                                                     AlbaranEnCurso));
        else if (nombre == QLatin1String("DENOMINACION"))
            valor = Reglas.NetoAntesBruto
                        ? peso("P.Neto: ", "Max( C.PesoNeto )") + peso("   P.Bruto: ", "Max( C.PesoBruto )")
                        : peso("P.Bruto: ", "Max( C.PesoBruto )") + peso("   P.Neto: ", "Max( C.PesoNeto )");
        else if (nombre == QLatin1String("IMPORTE"))
            valor = TextoNumero(SumaAlbaran(QStringLiteral("L.Importe")));
        else
            hay = false;
        if (!hay) continue;
        const FuenteResaltada fuente(&campo, Reglas.FuentesSinCopia, efNegrita);
        r_.ImprimeEnColumna(valor, campo.Nombre, i == ultimo ? 1 : 0, fuente.get());
    }
    // As in CierreAlbaran, this moves on to the current line's delivery note.
    AlbaranEnCurso = Texto(Lineas(), QStringLiteral("AlbaranCabecera")).trimmed();
    r_.AvanzaLinea();
}

// Keeps the first five characters and two from index 8 around "***": "ABCDEFGHIJKL" gives
// "ABCDE***IJ". A blank account gives an empty text.
QString ImpresionDocumentoVentas::CuentaEnmascarada(const QString& Cuenta) {
    if (Cuenta.trimmed().isEmpty()) return QString();
    return Cuenta.left(5) + QStringLiteral("***") + Cuenta.mid(8, 2);
}

void ImpresionDocumentoVentas::AlPintarPie(const QString& Campo, QVariant& Value) {
    // Footer fields read the footer table when it has a dataset, otherwise the header.
    fb::DataSet* pie = r_.TablaPie && r_.TablaPie->dataSet() ? r_.TablaPie->dataSet() : Cabecera();
    const QString campo = Campo.toUpper();
    const auto t = [&](const char* c) { return Texto(pie, QString::fromLatin1(c)); };
    const auto n = [&](const char* c) { return Numero(pie, QString::fromLatin1(c)); };
    const QString factura = t("Factura").trimmed();
    const QString albaran = t("Albaran").trimmed();
    const qint32 documento = static_cast<qint32>(n("Documento"));

    // Prints blank unless the certified total at source is non-zero.
    if (campo == QLatin1String("TOTALCERTIFICACION")) {
        Value = QString();
        const double total =
            DMProcesos().SumaCertificadoReferencia(t("FechaFra"), static_cast<qint32>(n("ReferenciaCliente")));
        if (total != 0)
            Value = QStringLiteral("TOTAL CERTIFICACION A ORIGEN  ") +
                    fb::formatNumber(total, QStringLiteral("##,###,##0.00"));
    }
    if (campo == QLatin1String("TOTALCERTIFICACIONACTUAL"))
        Value = DMProcesos().SumaDocumentoSinCertificacion(documento);
    if (campo == QLatin1String("TOTALCERTIFICACIONANTERIOR"))
        Value = DMProcesos().SumaCertificacionDocumento(documento);
    // A blank account keeps the printer's value.
    if (campo == QLatin1String("CUENTABANCO") && !t("CuentaBanco").trimmed().isEmpty())
        Value = CuentaEnmascarada(t("CuentaBanco"));
    if (campo == QLatin1String("PARTIDAESTADISTICA")) {
        QString estadisticas;
        DMVistas().SacaEstadisticasDocumento(factura, albaran, estadisticas, t("Periodo"));
        Value = estadisticas;
    }
    const bool azulejo = EsSi(OpVentas().AzulejoCV);
    const auto suma = [&](const char* expresion, const QString& condicion) {
        return SumaDocumento(factura, albaran, QString::fromLatin1(expresion), condicion);
    };
    if (campo == QLatin1String("SUMAMETROSCUADRADOS"))
        Value = suma("L.MetrosCuadrados", azulejo ? QStringLiteral("  and L.Factor = 'Mts.'") : QString());
    if (campo == QLatin1String("SUMAPIEZAS"))
        Value = suma("L.Piezas", azulejo ? QStringLiteral("  and L.Factor = 'Pzs.'") : QString());
    if (campo == QLatin1String("SUMAKILOS")) Value = suma("L.TotalUnidades", QStringLiteral("  and L.Factor = 'Kgs.'"));
    if (campo == QLatin1String("SUMAML")) Value = suma("L.TotalUnidades", QStringLiteral("  and L.Factor = 'ML.'"));
    // Any field whose name contains FPTEXTO gets its line of the payment method's memo. The
    // current value goes in so it can be kept.
    if (campo.contains(QLatin1String("FPTEXTO"))) {
        QString texto = Value.toString();
        DMTeso().SacaLineaMemoFormaPago(static_cast<qint32>(n("FormaPago")), Campo, texto);
        Value = texto;
    }
    if (EsSi(OpVentas().ReferenciaClienteCV)) {
        struct Banco {
            const char *nombre, *columna;
        };
        // With customer references, a non-blank bank column of the reference replaces every field
        // whose name contains the matching bank part.
        for (const Banco& b :
             {Banco{"CUENTABANCO", "CuentaBancoRef"}, Banco{"ENTIDADBANCO", "EntidadBancoRef"},
              Banco{"SUCURSALBANCO", "SucursalBancoRef"}, Banco{"DIGITOCONTROL", "DigitoControlRef"}}) {
            const QString propia = Texto(pie, QString::fromLatin1(b.columna)).trimmed();
            if (campo.contains(QLatin1String(b.nombre)) && !propia.isEmpty()) Value = propia;
        }
        // Advance fields take their lines from the customer reference's bank data.
        if (campo.contains(QLatin1String("ANTICIPO"))) {
            QString texto = Value.toString();
            DMTeso().SacaLineasBanco(Campo, static_cast<qint32>(n("ReferenciaCliente")), texto);
            Value = texto;
        }
    }
    if (campo == QLatin1String("FECHASISTEMA"))
        Value = core::Reloj::ahora().toString(QStringLiteral("dd/MM/yy hh:mm:ss"));
    // TANTOIVA1 to TANTOIVA3 print blank when the matching Iva column is zero, rather than showing
    // a zero rate.
    for (int k = 1; k <= 3; ++k)
        if (campo == QStringLiteral("TANTOIVA%1").arg(k) &&
            n(QStringLiteral("Iva%1").arg(k).toLatin1().constData()) == 0)
            Value = VacioNumerico();
}
