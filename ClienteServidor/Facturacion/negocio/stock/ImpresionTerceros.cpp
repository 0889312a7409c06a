/*
 * Prints one goods-out document. The constructor wires two data sources to the production module's
 * header and line datasets, and makes the report reload the lines whenever the printed header
 * changes. Prepara must run first: it stores the document number, opens the headers for the given
 * Salida and period, opens the lines and loads the stored design. CambioCabecera reopens the lines
 * from documento_, both from Prepara and from the report's header-change hook.
 */
#include "ClienteServidor/Facturacion/negocio/stock/ImpresionTerceros.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProdu.h"
#include "ClienteServidor/Facturacion/negocio/comun/RegistroNegocio.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Transaction.h"

namespace {

// Any transaction still open on the dataset is rolled back before the new SQL is assigned, so each
// reopen starts from a fresh read.
void Reabre(TIBDataGet& ds, const SentenciaSQL& q) {
    ds.close();
    if (ds.transaction()) fb::rollbackQuietly(*ds.transaction());
    AsignaSentencia(ds, q);
    ds.open();
}

}  // namespace

ImpresionTerceros::ImpresionTerceros() {
    TDMProdu& p = DMProdu();
    // A dataset keeps an existing object name; only an unnamed one gets its default.
    if (p.FTemCabTerceros.objectName().isEmpty()) p.FTemCabTerceros.setObjectName(QStringLiteral("FTemCabTerceros"));
    if (p.FTemLinTerceros.objectName().isEmpty()) p.FTemLinTerceros.setObjectName(QStringLiteral("FTemLinTerceros"));
    STemCabTerceros.setObjectName(QStringLiteral("STemCabTerceros"));
    STemLinTerceros.setObjectName(QStringLiteral("STemLinTerceros"));
    STemCabTerceros.setDataSet(&p.FTemCabTerceros);
    STemLinTerceros.setDataSet(&p.FTemLinTerceros);
    // Header and footer both read the header source, so the footer prints values of the current
    // header row.
    RDocumento.TablaCabecera = RDocumento.TablaPie = &STemCabTerceros;
    RDocumento.TablaLinea = &STemLinTerceros;
    RDocumento.AlCambioCabecera = [this](TIBReportDocGet&) { CambioCabecera(); };
}

ImpresionTerceros::~ImpresionTerceros() = default;

bool ImpresionTerceros::Prepara(double Documento, const QString& Salida, const QString& Periodo) {
    // Stored first because CambioCabecera, called below and later by the report, filters the lines
    // by it.
    documento_ = Documento;
    TDMProdu& p = DMProdu();
    QStringList lista;
    p.MontaSQLCabTerceros(lista);
    SentenciaSQL q;
    q << lista << QStringLiteral(" and CT.Salida = :InSalida") << QStringLiteral(" and CT.Periodo = :InPeriodo");
    // Salida is trimmed before binding; the period is bound as given.
    q.Parametro(QStringLiteral("InSalida"), Salida.trimmed()).Parametro(QStringLiteral("InPeriodo"), Periodo);
    Reabre(p.FTemCabTerceros, q);
    // The lines are opened once here so they are ready before the report first changes header.
    CambioCabecera();
    bool existe = false;
    // The flag reports whether the design exists, and Prepara returns it.
    DMFactu().CargaDisenoDocumento(QStringLiteral("Compras"), 1, 20, RDocumento, existe);
    if (!existe) qCInfo(lcNegocio, "Sin diseño de Compras 1 20: el documento de terceros no se imprime");
    return existe;
}

void ImpresionTerceros::CambioCabecera() {
    TDMProdu& p = DMProdu();
    QStringList lista;
    p.MontaSQLLinTerceros(lista);
    SentenciaSQL q;
    // Lines are filtered by the stored document number rather than a field of the current header
    // row, and come in L.Primario order.
    q << lista << QStringLiteral(" and Documento = :InDocumento") << QStringLiteral(" order by L.Primario");
    q.Parametro(QStringLiteral("InDocumento"), documento_);
    Reabre(p.FTemLinTerceros, q);
}
