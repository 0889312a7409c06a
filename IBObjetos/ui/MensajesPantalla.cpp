#include "IBObjetos/ui/MensajesPantalla.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

using core::Botones;
using core::Respuesta;
using core::TipoMensaje;

bool MensajesPantalla::EsTextoExito(const QString& texto) {
    for (const char* p : {"satisfactoria", "correctamente", "con exito", "con éxito"})
        if (texto.contains(QString::fromUtf8(p), Qt::CaseInsensitive)) return true;
    return false;
}

Respuesta MensajesPantalla::muestra(TipoMensaje tipo, const QString& texto, Botones botones,
                                    const QString& titulo) {
    QMessageBox caja(QApplication::activeWindow());
    switch (tipo) {
    case TipoMensaje::Informacion: caja.setIcon(QMessageBox::Information); break;
    case TipoMensaje::Aviso:
        // The system sends its success notices as warnings too; they are no warning to the user.
        caja.setIcon(EsTextoExito(texto) ? QMessageBox::Information : QMessageBox::Warning);
        break;
    case TipoMensaje::Error: caja.setIcon(QMessageBox::Critical); break;
    case TipoMensaje::Confirmacion: caja.setIcon(QMessageBox::Question); break;
    }
    caja.setWindowTitle(titulo.isEmpty() ? QApplication::applicationName() : titulo);
    caja.setText(texto);
    switch (botones) {
    case Botones::Ok: caja.setStandardButtons(QMessageBox::Ok); break;
    case Botones::OkCancel: caja.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case Botones::SiNo: caja.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case Botones::SiNoCancel:
        caja.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    // The system's own captions on the buttons.
    if (auto* b = caja.button(QMessageBox::Yes)) b->setText("&Si");
    if (auto* b = caja.button(QMessageBox::No)) b->setText("&No");
    if (auto* b = caja.button(QMessageBox::Cancel)) b->setText("&Cancelar");
    if (auto* b = caja.button(QMessageBox::Ok)) b->setText("&Aceptar");
    caja.exec();
    switch (caja.standardButton(caja.clickedButton())) {
    case QMessageBox::Yes: return Respuesta::Si;
    case QMessageBox::No: return Respuesta::No;
    case QMessageBox::Cancel: return Respuesta::Cancel;
    case QMessageBox::Ok: return Respuesta::Ok;
    default: break;
    }
    // Ended with no button (the program ending on a signal stops every loop): the answer of Esc,
    // so that no question is taken as a yes.
    switch (botones) {
    case Botones::Ok: return Respuesta::Ok;
    case Botones::SiNo: return Respuesta::No;
    default: return Respuesta::Cancel;
    }
}
