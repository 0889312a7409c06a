// The clinic pages' monthly sales chart: loading it, printing it, copying it to the clipboard and
// the clinic's summary letter.
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLabel>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QValueAxis>
#include <algorithm>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMKestrima.h"
#include "ClienteServidor/Facturacion/masters/CartaResumenVentas.h"
#include "ClienteServidor/Facturacion/masters/PaginasClinica.h"
#include "ClienteServidor/Facturacion/masters/RegistroMaestros.h"
#include "ClienteServidor/Facturacion/masters/THCONSULTAS.h"
#include "ClienteServidor/Facturacion/masters/THCONSULTASComun.h"
#include "ClienteServidor/Facturacion/negocio/maestros/ResumenClinica.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/print/EntornoImpresion.h"
#include "IBObjetos/print/SistemaImpresoras.h"
#include "IBObjetos/print/TLienzo.h"
#include "IBObjetos/print/TREPORTPANTALLA.h"
#include "IBObjetos/print/TVistaPrevia.h"
#include "IBObjetos/ui/TIBEditGet.h"

using consultas::TextoFila;

namespace {

// ClinicaActual and NombreClinica read the current row of VClinica through TextoFila, so they give
// an empty string when that dataset is closed, empty or lacks the column.
QString ClinicaActual() { return TextoFila(DMKestrima().VClinica, QStringLiteral("CodigoClinica")); }
QString NombreClinica() { return TextoFila(DMKestrima().VClinica, QStringLiteral("Denominacion")); }

// The chart's usual title. TituloImpreso puts it back after every grab, so this is the title the
// chart returns to.
QString TituloPeriodo() { return NombreClinica() + QStringLiteral(" Periodo ") + TAp().Periodo; }

// Holds the wait cursor for a scope and restores it on every exit, exceptions included. It is not
// copyable, so each set cursor is restored exactly once.
struct RelojArena {
    RelojArena() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~RelojArena() { QApplication::restoreOverrideCursor(); }
    RelojArena(const RelojArena&) = delete;
    RelojArena& operator=(const RelojArena&) = delete;
};

// While it lives the chart carries the printed title; then the clinic's again.
class TituloImpreso {
public:
    // The print title is the company name plus the total field's current text, so CargaGrafico
    // must have filled ETotal first. The destructor sets TituloPeriodo, not whatever title the
    // chart had before.
    TituloImpreso(PaginasClinica& p) : p_(p) {
        p_.Diagrama->setTitle(QStringLiteral("Gráfico Mensual Ventas ") + TAp().NombreEmpresa + QStringLiteral("   ") +
                              p_.ETotal->text());
    }
    ~TituloImpreso() { p_.Diagrama->setTitle(TituloPeriodo()); }
    TituloImpreso(const TituloImpreso&) = delete;
    TituloImpreso& operator=(const TituloImpreso&) = delete;

private:
    PaginasClinica& p_;
};

}  // namespace

// QBarSeries::clear deletes its bar sets, so Barras is nulled at once to keep it from pointing at
// a deleted set. Fields are zeroed and the form repainted so the user sees the cleared page while
// the read runs under the wait cursor.
void THCONSULTAS::CargaGrafico() {
    PaginasClinica& p = *Clinica;
    RelojArena reloj;
    p.Diagrama->setTitle(TituloPeriodo());
    p.Serie->clear();
    p.Barras = nullptr;
    for (TIBEditGet* e : p.EMeses) e->setText(clinicas::TextoImporte(0));
    p.ETotal->setText(clinicas::TextoImporte(0));
    repaint();

    const clinicas::VentasMensuales v =
        clinicas::LeeVentasMensuales(DMFactu().DataFactu, ClinicaActual(), TAp().Periodo);
    p.EGraficoClinica->setText(NombreClinica());
    for (size_t m = 0; m < 12; ++m) p.EMeses[m]->setText(clinicas::TextoImporte(v.Meses[m]));
    p.ETotal->setText(clinicas::TextoImporte(v.Total));

    // The bars show the months as their fields read.
    auto* barras = new QBarSet(QStringLiteral("Ventas"));
    double maximo = 0;
    for (TIBEditGet* e : p.EMeses) {
        // The bars are read back from the formatted month fields, so they show the amounts as
        // TextoImporte rendered them.
        const double importe = FuncionesTexto::TextoToReal(e->text());
        *barras << importe;
        maximo = std::max(maximo, importe);
    }
    // The series takes ownership of the set. Barras only keeps a pointer for later use.
    p.Serie->append(barras);
    p.Barras = barras;
    for (QAbstractAxis* eje : p.Serie->attachedAxes()) {
        if (auto* valores = qobject_cast<QValueAxis*>(eje)) {
            // Only value axes are rescaled, from 0 to the highest month. When every month is 0 or
            // negative the range becomes 0..1, so the axis is never empty. applyNiceNumbers then
            // rounds the bounds.
            valores->setRange(0, maximo > 0 ? maximo : 1);
            valores->applyNiceNumbers();
        }
    }
}

// The printer dialog comes first, and a cancelled configuration prints nothing. Inside the block
// the footer is hidden and the print title set only for the grab. Both are restored before
// printing begins.
void THCONSULTAS::ImpresionGrafico() {
    PaginasClinica& p = *Clinica;
    SistemaImpresoras& impresoras = EntornoImp().Impresoras();
    if (!impresoras.Configura(this)) return;
    TDocumentoImpreso documento;
    {
        p.PanelPie->hide();
        TituloImpreso titulo(p);
        const QImage imagen = p.Grafico->grab().toImage();
        p.PanelPie->show();
        // The chart across the page's width, in its own proportions.
        const QSize hoja = documento.Tamano();
        // A 50-unit margin on each side, with the height scaled to the image. For example, a
        // 2000-wide page gives ancho 1900; an 800x400 image then gives alto 950. max(1, …) avoids
        // dividing by zero, and a null image gets height 0.
        const int ancho = hoja.width() - 100;
        const int alto = imagen.isNull() ? 0 : ancho * imagen.height() / std::max(1, imagen.width());
        documento.NuevaPagina();
        documento.Canvas().StretchDraw(Rect(50, 50, 50 + ancho, 50 + alto), imagen);
    }
    QString error;
    // A failure is logged and shown with the printer's error text. The success notice appears only
    // when printing returned true.
    if (!impresoras.ImprimePaginas(impresoras.Actual(), documento, 0, -1, &error)) {
        qCWarning(lcMaestros, "Clínicas: el gráfico no se pudo imprimir: %s", qUtf8Printable(error));
        FuncionesTexto::MensajeError(QStringLiteral("Imposible Imprimir Gráfico ... ") + error);
        return;
    }
    FuncionesTexto::MensajeAviso(QStringLiteral("Operación Ocurrida Satisfactoriamente..."));
}

// Unlike printing, the footer stays visible here. Only the title changes, and only for the grab.
void THCONSULTAS::PortapapelesGrafico() {
    PaginasClinica& p = *Clinica;
    TituloImpreso titulo(p);
    QApplication::clipboard()->setImage(p.Grafico->grab().toImage());
    FuncionesTexto::MensajeAviso(QStringLiteral("Operación Ocurrida Satisfactoriamente..."));
}

// The letter data is gathered first: company, clinic, a place-and-date line from the company's
// town and today's date, and the quarterly amounts. It is drawn into the preview between BeginDoc
// and EndDoc at the preview's page size, then shown.
void THCONSULTAS::ResumenVentas() {
    clinicas::DatosCarta datos;
    datos.Empresa = TAp().NombreEmpresa;
    datos.Clinica = NombreClinica();
    datos.LugarFecha = clinicas::LineaLugarFecha(TAp().PoblacionEmpresa, core::Reloj::hoy());
    datos.Importes = clinicas::LeeTrimestres(DMFactu().DataFactu, ClinicaActual(), TAp().Periodo);

    TREPORTPANTALLA pantalla(this);
    TVistaPrevia& vista = *pantalla.QrPrever;
    vista.Titulo = QStringLiteral("Resumen Ventas");
    vista.BeginDoc();
    clinicas::DibujaCartaResumen(vista.Canvas(), QSize(vista.PageWidth(), vista.PageHeight()), datos);
    vista.EndDoc();
    pantalla.MuestraResultado();
}
