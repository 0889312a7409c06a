// The weighing scale on a serial port (9600 baud, 8 data bits, no parity, one stop bit, no
// handshake): write a command, give the scale 250 ms, and answer whatever has arrived. The port
// is reached through PuertoBascula so that tests put a fake in its place; the real one is Qt
// Serial Port on the port named in "Dalmuro.Ini" ([Bascula] Puerto, "ttyS0" by default, the
// first serial port as COM1 was).
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

namespace core {

class PuertoBascula {
public:
    virtual ~PuertoBascula() = default;
    virtual bool abre() = 0;                           // exclusive, read and write, line set
    virtual bool escribe(const QByteArray& datos) = 0;
    virtual QByteArray leeDurante(int milisegundos) = 0;  // every byte arriving in that time
    virtual void cierra() = 0;
};

class Bascula {
public:
    static constexpr int kEsperaMs = 250;

    explicit Bascula(std::unique_ptr<PuertoBascula> puerto);
    // The scale's answer, or the empty text when the port cannot be opened or nothing came.
    QString escribe(const QString& orden);

    static QString nombrePuerto();
    static std::unique_ptr<PuertoBascula> puertoSerie(const QString& nombre);

    // Where EscribeBalanza takes its port from; an empty factory restores the serial port.
    using Fabrica = std::function<std::unique_ptr<PuertoBascula>()>;
    static void instalaFabrica(Fabrica fabrica);
    static std::unique_ptr<PuertoBascula> puerto();

private:
    std::unique_ptr<PuertoBascula> puerto_;
};

}  // namespace core
