/*
 * Prints a sales invoice through the program's own drawing and preview; the form itself is never
 * shown. PreparaFactura reads the invoice data and marks it prepared, PreparaInforme draws that
 * data onto the held page set, and exec copies those pages into a new preview and shows it. The
 * calls must come in that order: PreparaInforme throws before a successful preparation, and exec
 * returns Rejected while no page has been drawn. CargaDisenoFastReport only checks whether a
 * stored design exists and logs that it will not be used.
 */
#include "ClienteServidor/Facturacion/sales/TLDOCUMENTOVENTA.h"

#include <QToolBar>
#include <QToolButton>
#include <stdexcept>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/ventas/ConsultasImpresionVentas.h"
#include "ClienteServidor/Facturacion/sales/DibujoFacturaLista.h"
#include "ClienteServidor/Facturacion/sales/RegistroVentas.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/print/EntornoImpresion.h"
#include "IBObjetos/print/TLienzo.h"
#include "IBObjetos/print/TREPORTPANTALLA.h"
#include "IBObjetos/print/TVistaPrevia.h"

// The page set lives as long as the form. Its title starts as "Factura" and later heads the
// preview's title.
TLDOCUMENTOVENTA::TLDOCUMENTOVENTA(QWidget* padre) : QDialog(padre), informe_(std::make_unique<TDocumentoImpreso>()) {
    setObjectName(QStringLiteral("LDOCUMENTOVENTA"));
    setWindowTitle(QStringLiteral("Lista Documentos Ventas"));
    informe_->Titulo = QStringLiteral("Factura");
}

TLDOCUMENTOVENTA::~TLDOCUMENTOVENTA() = default;

void TLDOCUMENTOVENTA::PreparaFactura(const QString& Factura, const QString& Periodo) {
    // Cleared first, so that if the read throws, PreparaInforme refuses the half-read data instead
    // of drawing it.
    preparada_ = false;
    datos_ = ListaFacturaVentas::Lee(DMFactu().DataFactu, Factura.trimmed(), Periodo.trimmed());
    // The company details are set on the data just read. A throw here also leaves preparada_
    // false.
    datos_.Empresa = ListaFacturaVentas::Empresa(DMFactu());
    preparada_ = true;
}

bool TLDOCUMENTOVENTA::CargaDisenoFastReport(const QString& Genero, const QString& Documento, int Formato) {
    // The answer only decides what is logged and returned. PreparaInforme always draws with
    // dibujofactura and never with a stored design.
    const bool hay = ConsultasImpresionVentas::HayDiseno(DMFactu().DataFactu, Genero, Documento, Formato);
    if (hay)
        qCInfo(lcVentas).noquote() << "Diseño" << Genero << Documento << Formato
                                   << "guardado en un formato de informe que este programa no lee:"
                                      " se imprime el diseño propio";
    return hay;
}

void TLDOCUMENTOVENTA::PreparaInforme(bool Limpia) {
    if (!preparada_) throw std::logic_error("Lista Documentos Ventas: informe sin documento preparado");
    // Without Limpia, the new pages follow those already drawn, so several rounds of
    // PreparaFactura and PreparaInforme build up one report.
    if (Limpia) informe_->Limpia();
    dibujofactura::Dibuja(*informe_, datos_);
}

std::unique_ptr<TREPORTPANTALLA> TLDOCUMENTOVENTA::CreaVista() {
    auto vista = std::make_unique<TREPORTPANTALLA>(parentWidget());
    TVistaPrevia& v = *vista->QrPrever;
    // For example, title "Factura" and invoice "A123" give "Factura A123".
    v.Titulo = informe_->Titulo + QLatin1Char(' ') + datos_.Cabecera.Factura;
    v.BeginDoc();
    TDocumentoImpreso& paginas = v.Documento();
    paginas.Limpia();
    // Pages go one by one, in order, into the preview's document, which was emptied just above.
    for (int i = 0; i < informe_->PageCount(); ++i) paginas.NuevaPagina() = informe_->Pagina(i);
    v.EndDoc();

    // The preview's own PDF button, saving where the list's file dialog says.
    QToolButton* pdf = vista->SPdf;
    // Every earlier connection of the button's clicked signal is dropped, so only the handler
    // below runs.
    disconnect(pdf, &QToolButton::clicked, nullptr, nullptr);
    pdf->setText(QStringLiteral("PDF"));
    pdf->setToolTip(QStringLiteral("Guardar en PDF"));
    TREPORTPANTALLA* w = vista.get();
    // The preview is the connection's context, so the handler goes away with the preview. It saves
    // the pages the preview holds, not informe_.
    connect(pdf, &QToolButton::clicked, w, [w] { GuardaPdf(w->QrPrever->Documento(), w); });
    return vista;
}

bool TLDOCUMENTOVENTA::GuardaPdf(const TDocumentoImpreso& Paginas, QWidget* /*Padre*/) {
    QString fichero =
        EntornoImp().PideFicheroImpresion(QStringLiteral("Guardar en PDF"), QStringLiteral("Ficheros PDF|*.pdf"),
                                          TIBFunciones::MisDocumentos());
    // A blank name is taken as a cancelled dialog, and nothing is written.
    if (fichero.trimmed().isEmpty()) return false;
    // For example, "factura" becomes "factura.pdf", while "A.PDF" is kept as it is.
    if (!fichero.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) fichero += QStringLiteral(".pdf");
    QString error;
    // A write failure is logged, shown to the user with the writer's error text, and reported as
    // false.
    if (!Paginas.EscribePdf(fichero, &error)) {
        qCWarning(lcVentas).noquote() << "PDF de la factura sin escribir:" << fichero << error;
        core::mensaje(core::TipoMensaje::Error, QStringLiteral("Imposible Grabar PDF ...\n") + error);
        return false;
    }
    return true;
}

int TLDOCUMENTOVENTA::exec() {
    // With nothing drawn, no preview is made at all.
    if (informe_->PageCount() == 0) return QDialog::Rejected;
    const std::unique_ptr<TREPORTPANTALLA> vista = CreaVista();
    // The preview is destroyed when this call ends. Accepted is returned whatever the user did in
    // it.
    vista->MuestraResultado();
    return QDialog::Accepted;
}

void RegistraTLDOCUMENTOVENTA() {
    // Each request for this name creates a new form with the given parent.
    RegistroFormularios::instancia().Registra(QStringLiteral("TLDOCUMENTOVENTA"),
                                              [](QWidget* padre) -> QWidget* { return new TLDOCUMENTOVENTA(padre); });
}
