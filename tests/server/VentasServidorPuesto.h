// One workstation of the sales test through the server: its own data modules on the database it is
// given and the sales document screen offscreen, saving its documents as a person would type them
// once the parent says go on stdin. What it will type is worked out here, so the parent can check
// the database against it without reading it back from the workstations.
#pragma once

#include <QString>
#include <QStringList>

class THALBARANESFACTURAS;
namespace core {
class RegistroMensajes;
}

namespace pruebas {

class PuestoVentas {
public:
    static constexpr int kPuestos = 3;
    static constexpr int kDocumentos = 5;  // per workstation
    static constexpr int kLineas = 3;      // per document
    static constexpr int kCliente = 51;
    static constexpr const char* kPeriodo = "2026";  // the template company's working period
    // The variables that make the worker test run: the database ("host/port:path") and the number.
    static constexpr const char* kVariableBase = "DALMURO_PUESTO_BASE";
    static constexpr const char* kVariableNumero = "DALMURO_PUESTO_NUMERO";
    // What the workstation prints: ready for the go, and one line per document saved with its
    // "Documento|Factura|Albaran".
    static constexpr const char* kListo = "puesto listo\n";
    static constexpr const char* kGrabado = "grabado ";

    struct Linea {
        QString articulo;
        double unidades = 0;
        double precio = 0;  // the article's tariff 1
    };
    // Line l of document d of workstation p: both articles in every document, in an order that
    // changes from one document and workstation to the next.
    static Linea LineaDe(int p, int d, int l);
    // The customer, its payment method in two instalments and the two articles, as SQL.
    static QStringList DatosEmpresa();

    explicit PuestoVentas(int numero) : numero_(numero) {}
    // Connects, waits for the go and saves its documents; failures are the test's.
    void Corre(const QString& base);

private:
    void Documento(THALBARANESFACTURAS& f, int d);

    int numero_;
    core::RegistroMensajes* mensajes_ = nullptr;  // what the screen said, installed by Corre
};

}  // namespace pruebas
