// The ticket printer relay, the cash drawer and raw printing.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

class ModulosDatos;

class ImpresoraProcesos {
public:
    // The relay writes to the messages table of the application object's tables module.
    explicit ImpresoraProcesos(ModulosDatos& Aplicacion);
    ImpresoraProcesos(const ImpresoraProcesos&) = delete;
    ImpresoraProcesos& operator=(const ImpresoraProcesos&) = delete;

    // Ships the spool file "Dalmuro.Prn" of the shared folder to the print agent of the user's
    // own terminal as a "TERMINALSERVER" row of Mensajes, keyed by TAp().CodigoUsuario (every
    // caller passes that code). A job still pending after the looks is kept: the new one goes
    // into a row of its own. A missing spool file or a database error reaches the caller.
    void EnviaImpresionTerminal(qint32 Usuario);
    // Opens the cash drawer: with TextilTX on, writes the codes ("27|112|0|10|100", decimal
    // bytes) to the port, the spool file or the first serial port; otherwise kicks the drawers of
    // the ticket printers. Port-mode failures end in one error box.
    void AbreCajon(const QString& Puerto, const QString& Codigos);
    // The paper-cut sequence to the first ticket printer.
    void CortaPapel();
    // One raw job to the printer (a CUPS queue, or a device file when the name is a path); a
    // printer that cannot take it shows "error " and why.
    void ImprimeRaw(const QByteArray& Datos, const QString& Impresora);

    // The installed printers in the system's order, and the application's selected printer; the
    // print layer installs them at start. Empty, CUPS is asked ("lpstat").
    std::function<QStringList()> ImpresorasInstaladas;
    std::function<QString()> ImpresoraSeleccionada;
    // How many times the relay looks for the user's pending job before queuing the new one.
    int LecturasRelevo = 101;

    // The file or queue a port name stands for ("LPT1", "COM1", "USB001", with or without ":", any
    // case): the station's setting "PuertosImpresora/<PORT>" of "Dalmuro.Ini" when there is one;
    // otherwise "LPT1" the first parallel port, "COM1" the first serial port. A path, a queue or
    // any other name (and a USB port with no setting) is kept.
    static QString DispositivoPuerto(const QString& Puerto);
    static QString PuertoConfigurado(const QString& Puerto);
    static void PonPuertoConfigurado(const QString& Puerto, const QString& Destino);
    // The spool file of the relay.
    static QString FicheroRelevo();

private:
    ModulosDatos& aplicacion_;
};
