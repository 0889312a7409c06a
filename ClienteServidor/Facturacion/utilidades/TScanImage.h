// The scanner: SANE's "scanimage" run as a process. It lists the sources ("scanimage -L") and
// acquires one page as PNG bytes ("scanimage -d <device> --format=png"). No window of its own:
// the tab asks the user to choose among the sources and shows the page.
#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

struct FuenteEscaner {
    QString Dispositivo;  // SANE's device name, "test:0"
    QString Descripcion;  // maker and model as SANE gives them
};

class TScanImage {
public:
    QString Programa = QStringLiteral("scanimage");
    // The chosen source; empty: SANE's default device.
    QString Dispositivo;

    // The sources SANE finds. False, with the reason for the user, when the program cannot run;
    // an empty list is no error.
    bool ListaFuentes(std::vector<FuenteEscaner>& Fuentes, QString& Error) const;
    // One page of the chosen source as PNG bytes. False, with the reason for the user, when the
    // program is missing, the device fails or what came back is no picture.
    bool Escanea(QByteArray& Png, QString& Error) const;

    // The sources of the text "scanimage -L" prints.
    static std::vector<FuenteEscaner> LeeFuentes(const QString& Salida);

private:
    bool Ejecuta(const QStringList& Argumentos, QByteArray& Salida, QString& Error) const;
};
