// The sales document's print answers bound to one printer, and where they read the print rows.
#include "ClienteServidor/Facturacion/sales/ImpresionDocumentoVentas.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/print/TIBReportDocGet.h"

ImpresionDocumentoVentas::ImpresionDocumentoVentas(TIBReportDocGet& r) : r_(r) {}

// Each lambda drops the printer argument and calls the matching member on the captured this, so
// this object must outlive the printer's use of these events.
void ImpresionDocumentoVentas::Conecta() {
    r_.AlCambioCabecera = [this](TIBReportDocGet&) { AlCambioCabecera(); };
    r_.AlCargarNumeroCopias = [this](TIBReportDocGet&) { AlCargarNumeroCopias(); };
    r_.AlPintarCabecera = [this](TIBReportDocGet&, const QString& c, QVariant& v) { AlPintarCabecera(c, v); };
    r_.AlProteccionDatos = [this](TIBReportDocGet&) { AlProteccionDatos(); };
    r_.AlEspaciar = [this](TIBReportDocGet&, bool& e) { AlEspaciar(e); };
    // The text handler ignores the field source it is given.
    r_.AlPintarTexto = [this](TIBReportDocGet&, QVariant& v, TFuenteCampo&) { AlPintarTexto(v); };
    r_.AlPintarLineas = [this](TIBReportDocGet&, const QString& c, QVariant& v) { AlPintarLineas(c, v); };
    r_.LineaVirtualAntesLineas = [this](TIBReportDocGet&) { LineaVirtualAntesLineas(); };
    r_.LineaVirtualDespuesLineas = [this](TIBReportDocGet&) { LineaVirtualDespuesLineas(); };
    r_.AlPintarPie = [this](TIBReportDocGet&, const QString& c, QVariant& v) { AlPintarPie(c, v); };
}

void ImpresionDocumentoVentas::Reinicia() {
    // The three texts return to "x", so the first note or container met counts as a change unless
    // it is itself "x".
    UltimoAlbaranImpreso = AlbaranEnCurso = UltimoContenedorImpreso = QStringLiteral("x");
    UltimaReferenciaImpresa = 0;
}

fb::DataSet* ImpresionDocumentoVentas::Cabecera() const {
    // The design's header table is used when it has a dataset; otherwise the data module's
    // temporary sales header. Lineas works the same way for lines.
    if (r_.TablaCabecera && r_.TablaCabecera->dataSet()) return r_.TablaCabecera->dataSet();
    return &DMFactu().FTemCabVentas;
}

fb::DataSet* ImpresionDocumentoVentas::Lineas() const {
    if (r_.TablaLinea && r_.TablaLinea->dataSet()) return r_.TablaLinea->dataSet();
    return &DMFactu().FTemLinVentas;
}

bool ImpresionDocumentoVentas::DisenoTieneCabecera(const QString& Nombre) const {
    // Names match ignoring case, so "numero" finds a design field "Numero".
    for (const auto& c : r_.GetCamposCabecera)
        if (c->Nombre.compare(Nombre, Qt::CaseInsensitive) == 0) return true;
    return false;
}
