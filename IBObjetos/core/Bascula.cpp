/*
 * Sends one command to the scale per call: Bascula opens its port, writes the command's Latin-1
 * bytes, collects whatever arrives during kEsperaMs and closes the port again, so no port stays
 * held between calls. Bascula::puerto() hands out a new port from a process-wide factory when one
 * is installed, else the Qt serial port named in the shared ini.
 */
#include "IBObjetos/core/Bascula.h"

#include "IBObjetos/core/Carpetas.h"
#include "IBObjetos/db/IniFile.h"

#include <QDeadlineTimer>
#include <QSettings>
#include <QtSerialPort/QSerialPort>

namespace core {

namespace {

Bascula::Fabrica& fabrica() {
    static Bascula::Fabrica instalada;
    return instalada;
}

class PuertoSerieQt : public PuertoBascula {
public:
    explicit PuertoSerieQt(const QString& nombre) { puerto_.setPortName(nombre); }

    // A failure here leaves the port as it is; Bascula::escribe calls cierra after any failed
    // abre, which closes it.
    bool abre() override {
        if (!puerto_.open(QIODevice::ReadWrite)) return false;
        if (!(puerto_.setBaudRate(QSerialPort::Baud9600) && puerto_.setDataBits(QSerialPort::Data8) &&
              puerto_.setParity(QSerialPort::NoParity) && puerto_.setStopBits(QSerialPort::OneStop) &&
              puerto_.setFlowControl(QSerialPort::NoFlowControl)))
            return false;
        // A line without modem control (a pseudo-terminal, some USB adapters) has no DTR or RTS
        // to lower: the scale talks all the same.
        if (!puerto_.setDataTerminalReady(false) || !puerto_.setRequestToSend(false)) puerto_.clearError();
        return true;
    }

    bool escribe(const QByteArray& datos) override {
        if (puerto_.write(datos) != datos.size()) return false;
        // write only queues the bytes; this waits until all of them have left, at most one second
        // per wait.
        while (puerto_.bytesToWrite() > 0)
            if (!puerto_.waitForBytesWritten(1000)) return false;
        return true;
    }

    // Waits out the whole period even after the first bytes arrive, since the answer may come in
    // pieces, so a call takes about the full time.
    QByteArray leeDurante(int milisegundos) override {
        QDeadlineTimer plazo(milisegundos);
        while (!plazo.hasExpired()) puerto_.waitForReadyRead(int(plazo.remainingTime()));
        return puerto_.readAll();
    }

    void cierra() override { puerto_.close(); }

private:
    QSerialPort puerto_;
};

}  // namespace

Bascula::Bascula(std::unique_ptr<PuertoBascula> puerto) : puerto_(std::move(puerto)) {}

QString Bascula::escribe(const QString& orden) {
    if (!puerto_ || !puerto_->abre()) {
        if (puerto_) puerto_->cierra();
        return {};
    }
    QByteArray respuesta;
    // A failed write gives the empty answer but still closes the port below.
    if (puerto_->escribe(orden.toLatin1())) respuesta = puerto_->leeDurante(kEsperaMs);
    puerto_->cierra();
    return QString::fromLatin1(respuesta);
}

QString Bascula::nombrePuerto() {
    QSettings ini(Carpetas::compartidos() + "Dalmuro.Ini", fb::IniFile::format());
    const QString nombre = ini.value("Bascula/Puerto").toString().trimmed();
    return nombre.isEmpty() ? QStringLiteral("ttyS0") : nombre;
}

std::unique_ptr<PuertoBascula> Bascula::puertoSerie(const QString& nombre) {
    return std::make_unique<PuertoSerieQt>(nombre);
}

void Bascula::instalaFabrica(Fabrica nueva) { fabrica() = std::move(nueva); }

std::unique_ptr<PuertoBascula> Bascula::puerto() {
    if (fabrica()) return fabrica()();
    return puertoSerie(nombrePuerto());
}

}  // namespace core
