// What the processes module asks of the laboratory's hidden picture-composing form (HPrueba):
// the odontogram chart and the picture page on which receipts and document pictures are
// prepared as mail attachments. The laboratory module implements it and installs its maker in
// DMProcesos().CreaHPrueba; until then the routines that need it say it is missing.
#pragma once

#include <QString>

struct TREMail;

class TComponeImagenes {
public:
    virtual ~TComponeImagenes() = default;

    virtual void OcultaMarcasOdontograma() = 0;
    // Two texts of 16 flags, "1" marking a tooth (upper and lower jaw).
    virtual void MarcaPiezas(const QString& PiezasA, const QString& PiezasB) = 0;
    virtual void DibujaOdontograma() = 0;
    // Saves the chart picture to the file in the picture's own format; false when not written.
    virtual bool GuardaOdontograma(const QString& Fichero) = 0;

    // Makes the receipt page the active one: the three attachment preparations draw on it.
    virtual void MuestraReciboNominas() = 0;
    virtual void PreparaImagenNomina(const QString& Nombre, TREMail& Correo) = 0;
    virtual void PreparaImagenDocumento(const QString& Nombre, TREMail& Correo, bool Opcion) = 0;
    virtual void PreparaImagenCorreo(const QString& Nombre, TREMail& Correo) = 0;
};
