#include "IBObjetos/print/TRolePDF.h"

#include <QGuiApplication>
#include <QScreen>

#include "IBObjetos/print/EntornoImpresion.h"

TRolePDF::TRolePDF() = default;

void TRolePDF::SetPageSize(TPageSize tamano) {
    pageSize_ = tamano;
    switch (tamano) {
    case psA4: anchoPuntos_ = 595; altoPuntos_ = 842; break;
    case psLetter: anchoPuntos_ = 612; altoPuntos_ = 792; break;
    case psLegal: anchoPuntos_ = 612; altoPuntos_ = 1008; break;
    case psCustom: break;
    }
}

void TRolePDF::SetOrientation(TPageOrientation orientacion) {
    orientation_ = orientacion;
    if (orientacion == ppoLandscape ? anchoPuntos_ < altoPuntos_ : altoPuntos_ < anchoPuntos_)
        std::swap(anchoPuntos_, altoPuntos_);
}

int TRolePDF::PageWidth() const {
    return anchoPuntos_ * impresion::UnidadesPorPulgada / 72;
}

int TRolePDF::PageHeight() const {
    return altoPuntos_ * impresion::UnidadesPorPulgada / 72;
}

int TRolePDF::PageCount() const { return documento_.PageCount(); }

void TRolePDF::BeginDoc() {
    documento_.Limpia();
    documento_.PonTamano(QSize(PageWidth(), PageHeight()));
    documento_.Titulo = Title;
    documento_.NuevaPagina();
    abierto_ = true;
    error_.clear();
}

TLienzo& TRolePDF::Canvas() { return documento_.Canvas(); }

void TRolePDF::NewPage() { documento_.NuevaPagina(); }

bool TRolePDF::EndDoc() {
    abierto_ = false;
    if (!documento_.EscribePdf(FileName, &error_)) return false;
    if (AutoLaunch) EntornoImp().Abre(FileName);
    return true;
}
