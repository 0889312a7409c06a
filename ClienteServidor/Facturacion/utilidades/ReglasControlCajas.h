// The boxes and units of an article still held per supplier, lot and batch: what was bought less
// what was sold, as the schema's procedure works it out.
#pragma once

#include <QString>

class ModulosDatos;
struct SentenciaSQL;

struct TTotalesCajas {
    double Cajas = 0, Kilos = 0;
};

class ReglasControlCajas {
public:
    explicit ReglasControlCajas(ModulosDatos& modulos);

    // The rows still holding boxes and units (parameter :InArticulo).
    static SentenciaSQL SentenciaLista(const QString& Articulo);
    // The article's totals over every row; 0 and 0 when it has none. Database errors are thrown.
    TTotalesCajas Totales(const QString& Articulo);

private:
    ModulosDatos& modulos_;
};
