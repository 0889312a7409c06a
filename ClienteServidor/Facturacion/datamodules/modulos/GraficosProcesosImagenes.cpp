// Pictures composed on the fly by the laboratory's hidden picture form: the odontogram of a job
// and the pictures attached to mails. The callers never handle the form: these routines make it
// when needed and free it after an attachment.
#include "ClienteServidor/Facturacion/datamodules/modulos/ComponeImagenes.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/REMail.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/GraficosProcesos.h"
#include "IBObjetos/db/Error.h"

namespace {

TComponeImagenes& Formulario(GraficosProcesos& procesos) {
    if (!procesos.HPrueba) {
        if (procesos.CreaHPrueba) procesos.HPrueba = procesos.CreaHPrueba();
        if (!procesos.HPrueba)
            throw fb::Error(QStringLiteral("El formulario de composición de imágenes del laboratorio no está disponible"));
    }
    return *procesos.HPrueba;
}

// The three attachments draw on the receipt page. The form goes once it has done its work; a
// failure leaves it for the next call.
template <typename Prepara>
void Adjunta(GraficosProcesos& procesos, Prepara prepara) {
    TComponeImagenes& formulario = Formulario(procesos);
    formulario.MuestraReciboNominas();
    prepara(formulario);
    procesos.HPrueba.reset();
}

}  // namespace

void GraficosProcesos::GeneraOdontograma(const QString& Fichero, const QString& PiezasA, const QString& PiezasB) {
    TComponeImagenes& formulario = Formulario(*this);
    // The marks of the previous chart go first, so each picture shows only its own teeth.
    formulario.OcultaMarcasOdontograma();
    formulario.MarcaPiezas(PiezasA, PiezasB);
    formulario.DibujaOdontograma();
    if (!formulario.GuardaOdontograma(Fichero))
        throw fb::Error(QStringLiteral("No se ha Podido Grabar el Odontograma en ") + Fichero);
}

void GraficosProcesos::AdjuntaReciboNomina(const QString& Nombre, TREMail& Correo) {
    Adjunta(*this, [&](TComponeImagenes& f) { f.PreparaImagenNomina(Nombre, Correo); });
}

void GraficosProcesos::AdjuntaDocumentoGrafico(const QString& Nombre, TREMail& Correo, bool Opcion) {
    Adjunta(*this, [&](TComponeImagenes& f) { f.PreparaImagenDocumento(Nombre, Correo, Opcion); });
}

void GraficosProcesos::AdjuntaDocumentoCorreo(const QString& Nombre, TREMail& Correo) {
    Adjunta(*this, [&](TComponeImagenes& f) { f.PreparaImagenCorreo(Nombre, Correo); });
}
