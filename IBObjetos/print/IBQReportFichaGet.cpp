// The record-sheet component: its items and the output choice. The run is in
// IBQReportFichaGetImprime.cpp.
#include "IBObjetos/print/IBQReportFichaGet.h"

#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/print/EleccionSalida.h"
#include "IBObjetos/print/EntornoImpresion.h"
#include "IBObjetos/print/SistemaImpresoras.h"
#include "IBObjetos/print/TLienzo.h"
#include "IBObjetos/print/TRolePDF.h"

// 8 points: the size of a new font object on the original platform.
TItemsListado::TItemsListado() : Fuente(QStringLiteral("MS Sans Sherif"), 8) {}

// Starts with a fresh, unlisted item so ItemActual can be used at once. The warning appears only
// when the printer system reports no current printer, that is, an index below zero.
IBQReportFichaGet::IBQReportFichaGet(QObject* parent)
    : QObject(parent), pdf_(std::make_unique<TRolePDF>()), documento_(std::make_unique<TDocumentoImpreso>()) {
    NuevoItem();
    // Fecha is stamped once, when the component is made, so a component kept past midnight keeps
    // the earlier day.
    Fecha = core::Reloj::hoy().toString(QStringLiteral("dd/MM/yy"));
    if (EntornoImp().Impresoras().Actual() < 0)
        core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Parece que no tiene Instalada una Impresora ...."));
}

IBQReportFichaGet::~IBQReportFichaGet() = default;

void IBQReportFichaGet::LimpiaItems() {
    // nuevo_ is null only when the current item was appended and the list owns it. Clearing the
    // list frees that item, so a fresh one must replace it or actual_ would dangle. If nuevo_
    // still holds the item, the item survives the clear.
    const bool enLista = !nuevo_;
    items_.clear();
    if (enLista) NuevoItem();  // the current item went with the list
}

void IBQReportFichaGet::NuevoItem() {
    nuevo_ = std::make_unique<TItemsListado>();
    actual_ = nuevo_.get();
}

// The first append moves the fresh item into the list and leaves nuevo_ null. A later append
// copies the current item, and actual_ then points at that copy, so later edits reach only the
// newest entry.
void IBQReportFichaGet::AnadeItem() {
    if (nuevo_)
        items_.push_back(std::move(nuevo_));
    else
        items_.push_back(std::make_unique<TItemsListado>(*actual_));
    actual_ = items_.back().get();
}

TRolePDF& IBQReportFichaGet::Pdf() { return *pdf_; }

const TDocumentoImpreso& IBQReportFichaGet::Documento() const { return ultimoPdf_ ? pdf_->Documento() : *documento_; }

void IBQReportFichaGet::SeleccionaSalida() {
    EleccionSalida eleccion;
    eleccion.TipoImpresora = TipoImpresora;
    eleccion.Orientacion = OrientacionPapel;
    eleccion.NombreFichero = NombreFichero;
    eleccion.Elige(*pdf_);
    TipoSalidaImpresora = eleccion.TipoSalida;
    TipoImpresora = eleccion.TipoImpresora;
    OrientacionPapel = eleccion.Orientacion;
    NombreFichero = eleccion.NombreFichero;
    cancelado_ = eleccion.Cancelado;
}

// Example: linea "AB", columna 3, texto "42", derecha true. t stays "42" and desde = 3 + 11 - 2 =
// 12. The line is padded with blanks to 14 characters, and "42" fills columns 12 and 13. A
// negative column counts as 0.
QString IBQReportFichaGet::ColocaTexto(const QString& linea, int columna, const QString& texto, bool derecha) {
    QString t = texto;
    int desde = std::max(columna, 0);
    if (derecha) {
        t = texto.right(TItemsListado::AnchoDerecha);
        desde += TItemsListado::AnchoDerecha - static_cast<int>(t.size());
    }
    QString l = linea;
    // Padding first makes replace overwrite characters rather than append past the end.
    if (l.size() < desde + t.size()) l = l.leftJustified(desde + t.size(), u' ');
    l.replace(desde, t.size(), t);
    return l;
}
