/*
 * Builds every TEdit2011 from CampoTecleado with one fixed set of options; all instances share a
 * single carried word that belongs to this class alone.
 */
#include "IBObjetos/ui/TEdit2011.h"

namespace {
CampoTecleado::Opciones OpcionesEdit2011() {
    CampoTecleado::Opciones o;
    o.PermiteBlanco = true;
    o.RequeridoRetieneFoco = true;
    o.PuntoDecimalDirecto = true;
    o.FechaCorta = true;
    o.TeclasPagina = true;
    o.MensajeFecha = QStringLiteral(" Formato Fecha no Correcto ...,");
    o.PalabraArrastrada = &TEdit2011::PalabraArrastrada();
    return o;
}
}  // namespace

// This constructor only applies the options; Loaded is left to the caller.
TEdit2011::TEdit2011(QWidget* parent) : CampoTecleado(OpcionesEdit2011(), parent) {}

TEdit2011::TEdit2011(QWidget* parent, TTipoPicture picture, const QString& etiqueta,
                     TTipoPeticion peticion)
    : CampoTecleado(OpcionesEdit2011(), parent) {
    TipoPicture = picture;
    Etiqueta = etiqueta;
    TipoPeticion = peticion;
    // Loaded runs after picture, caption and request type are set, so it sees these values and not
    // the defaults.
    Loaded();
}

QString& TEdit2011::PalabraArrastrada() {
    // A function-local static: one string for the whole process, created on first use and shared
    // by every TEdit2011.
    static QString palabra;
    return palabra;
}
