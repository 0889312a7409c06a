// The notice a run gives when it has changed purchase documents (entries given or taken back): the
// goods-receipt screen listens and reads them again, so that the entry number shows at once and
// nobody works on what the run has just changed. It is given after the run's transaction is
// committed.
#pragma once

#include <QObject>
#include <vector>

class AvisosDocumentosCompras : public QObject {
    Q_OBJECT
public:
    // The one notice board of the program.
    static AvisosDocumentosCompras& instancia();

    // Tells the listeners, at once and in this thread; nothing when the list is empty.
    void Avisa(const std::vector<double>& Documentos);

signals:
    void DocumentosCambiados(const std::vector<double>& Documentos);

private:
    AvisosDocumentosCompras() = default;
};
