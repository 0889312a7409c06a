// The text channel of matrix output: lines of one-byte characters (codes 0 to 255, printer codes
// included) ended by carriage return and line feed, written to a print file, or gathered and sent
// to a printer's port as one raw job when the channel closes.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

class CanalMatricial {
public:
    // A file (created or emptied; tried twice) or a printer port (CUPS queue or device file).
    enum class Tipo { Fichero, Puerto };
    CanalMatricial() = default;
    ~CanalMatricial();
    CanalMatricial(const CanalMatricial&) = delete;
    CanalMatricial& operator=(const CanalMatricial&) = delete;

    // False, with the reason in Error(), when the file cannot be created twice in a row.
    bool Abre(Tipo tipo, const QString& destino);
    bool Abierto() const { return abierto_; }
    // Each character is one byte (Latin-1); with PaginaCodigos on, a port's lines go out through
    // the printer's own code page instead (the caller then hands over the letters as they are).
    void EscribeLinea(const QString& linea);
    bool PaginaCodigos = false;
    // Ends the file or sends the job; false with the reason when the bytes did not get through.
    bool Cierra();
    QString Error() const { return error_; }
    QString Destino() const { return destino_; }

private:
    Tipo tipo_ = Tipo::Fichero;
    QString destino_;
    QFile fichero_;
    QByteArray datos_;
    QString pagina_;
    bool abierto_ = false;
    QString error_;
};
