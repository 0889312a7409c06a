// The serving window's delivery-note printer: the document printer on the shared print data, with
// the reduced answers of the sales document's print (header change, copies, spacing, header and
// line fields; no footer, heading, closing or data-protection handlers). The goods receipt into
// delivery notes prints the notes it makes through ImprimeAlbaranes.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/db/DataSet.h"  // the data sources hold it by pointer
#include "IBObjetos/print/TIBReportDocGet.h"

class TIBDataGet;

class ImpresionAlbaranesServir : public QObject {
    Q_OBJECT
public:
    // A child of the serving window.
    explicit ImpresionAlbaranesServir(QObject* ventana);

    TIBReportDocGet RDocumento;
    FuenteDatos STemCabVentas, STemLinVentas;

    // Prints the delivery note of the working period: FTemCabVentas opened on it, the header
    // change run once, the output asked and the printer started. False when the user cancelled the
    // output or a database error stopped it (told); the note is marked listed in both cases.
    bool ImprimeAlbaran(const QString& Albaran);
    // The notes of the working period in the list, in number order, in one print run with one
    // choice of output. An empty list prints nothing and asks nothing (true). Otherwise as above.
    bool ImprimeAlbaranes(const QStringList& Albaranes);

    // The printer's handlers.
    // The note marked listed (when it has no invoice), the delivery-note design of format 1 and the
    // note's lines; a database error is passed on.
    void RDocumentoAlCambioCabecera();
    // The customer's invoice copies, 0 taken as 1.
    void RDocumentoAlCargarNumeroCopias();
    void RDocumentoAlEspaciar(bool& Espaciar);
    // The delivery-address fallbacks and the cash customer's data.
    void RDocumentoAlPintarCabecera(const QString& Campo, QVariant& Value);
    // Free-text lines, the plant for aggregates, the piece price and units.
    void RDocumentoAlPintarLineas(const QString& Campo, QVariant& Value);

private:
    // FTemCabVentas opened on the query, its first note's header change, the output asked and
    // every row printed; the dataset's transaction ended after.
    bool Imprime(const std::function<void(TIBDataGet&)>& Abre, const QString& Que);
};
