/*
 * Holds the shared current-name helper and the test printers. The test printers keep each print
 * job, raw send and dialog request in public lists and counters instead of printing.
 */
#include "IBObjetos/print/SistemaImpresoras.h"

#include "IBObjetos/print/TLienzo.h"

QString SistemaImpresoras::NombreActual() const {
    const int i = Actual();
    const QStringList nombres = Impresoras();
    // An index outside the list, such as -1 when there is no printer, gives an empty name.
    return i >= 0 && i < nombres.size() ? nombres.at(i) : QString();
}

ImpresorasPrueba::ImpresorasPrueba(QStringList nombres, int actual)
    : nombres_(std::move(nombres)), actual_(actual) {}

void ImpresorasPrueba::PonActual(int indice) {
    // An index outside the list is ignored, and the current printer stays as it was.
    if (indice >= 0 && indice < nombres_.size()) actual_ = indice;
}

QString ImpresorasPrueba::Puerto(int indice) const {
    return indice >= 0 && indice < nombres_.size() ? nombres_.at(indice) : QString();
}

bool ImpresorasPrueba::ImprimePaginas(int indice, const TDocumentoImpreso& documento, int desde,
                                      int hasta, QString* error) {
    if (indice < 0 || indice >= nombres_.size() || documento.PageCount() == 0) {
        if (error) *error = QStringLiteral("No hay impresora o páginas");
        return false;
    }
    // A negative or too large end means the last page, while desde is used as given. Example: with
    // 3 pages and hasta -1, pages desde to 2 are kept.
    if (hasta < 0 || hasta >= documento.PageCount()) hasta = documento.PageCount() - 1;
    Trabajo t;
    t.impresora = nombres_.at(indice);
    for (int i = desde; i <= hasta; ++i) {
        ++t.paginas;
        // The texts of each page are appended in page order, so a test can check what went out.
        t.textos << documento.Pagina(i).Textos();
    }
    Trabajos.push_back(std::move(t));
    return true;
}

bool ImpresorasPrueba::EnviaRaw(const QString& destino, const QByteArray& datos, QString*) {
    Envios.push_back({destino, datos});
    return true;
}

// Only counts the request and answers as the test set it; no dialog is shown.
bool ImpresorasPrueba::Configura(QWidget*) {
    ++ConfiguracionesPedidas;
    return AceptaConfiguracion;
}
