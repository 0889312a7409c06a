// The notice a run gives when it has changed sales documents (invoiced, un-invoiced, renumbered):
// the screens that show one of them listen and read it again, so that nobody works on what the
// run has just changed. It is given after the run's transaction is committed.
#pragma once

#include <QObject>
#include <QString>
#include <vector>

// A document the run changed, with the invoice number it has now (empty when it has none).
struct TDocumentoCambiado {
    double Documento = 0;
    QString Factura;
};

class AvisosDocumentosVentas : public QObject {
    Q_OBJECT
public:
    // The one notice board of the program.
    static AvisosDocumentosVentas& instancia();

    // Tells the listeners, at once and in this thread; nothing when the list is empty.
    void Avisa(const std::vector<TDocumentoCambiado>& Documentos);

signals:
    void DocumentosCambiados(const std::vector<TDocumentoCambiado>& Documentos);

private:
    AvisosDocumentosVentas() = default;
};
