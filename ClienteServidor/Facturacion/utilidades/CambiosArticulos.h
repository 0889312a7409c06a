// The article code change, the merge of an article into another, and the valuation change of an
// article's last purchase price, without the window. Each change is one transaction: a failure
// half-way leaves every table as it was. The methods tell the user their outcome themselves.
#pragma once

#include <QString>

class TDMFactu;

namespace fb {
class Transaction;
}

class CambiosArticulos {
public:
    enum class Comprobacion { Rechazada, Aceptada, Sustituido };
    enum class Resultado { Nada, Hecho, Fallo };

    struct Valoracion {
        bool Encontrada = false;
        QString Denominacion;
        double PrecioUltimaC = 0;
    };

    CambiosArticulos(TDMFactu& Factu, const QString& Periodo);

    // "Comprobar": a code no article has is accepted; the code of another article offers the merge
    // of the origin into it, which runs on OK. The destination must differ from the origin.
    Comprobacion Comprueba(const QString& Origen, const QString& Destino);
    // The new code of the article (its stock, lines and components follow by the keys' cascade).
    // CodigoBusqueda of the data module holds the new code when it is done.
    Resultado CambiaCodigo(const QString& Origen, const QString& Destino);
    // The merge: every line, component, adjustment and production row of the origin goes to the
    // destination, the origin's initial units and initial value are added to the destination's
    // stock of the working period, and the origin article goes. No message when it is done.
    Resultado SustituyeArticulo(const QString& Origen, const QString& Destino);

    // Name and last purchase price of the article in the working period; a failure is shown and
    // gives nothing found.
    Valoracion LeeValoracion(const QString& Articulo);
    // The new last purchase price: the first change keeps the old one in PrecioUltimaR, and the
    // current stock is valued at the new price. A price of 0 changes nothing (Nada, no message).
    Resultado CambiaValoracion(const QString& Articulo, double NuevoPrecio);

private:
    void MueveArticulo(fb::Transaction& Tr, const QString& Origen, const QString& Destino);
    void SumaExistenciasIniciales(fb::Transaction& Tr, const QString& Origen, const QString& Destino);

    TDMFactu& factu_;
    QString periodo_;
};
