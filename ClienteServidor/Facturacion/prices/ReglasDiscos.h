// The record shop's articles without their window: the list read a page of codes at a time, the
// code typed that opens an article or starts a new one, the VAT class, the cost and active rate
// taken from the family rate table, and the save of the article, its warehouse minimums and its
// last purchase price as one piece of work that commits whole or changes nothing.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/db/Value.h"

class TDMFactu;

class ReglasDiscos {
public:
    static constexpr int FilasPagina = 100;
    // The list's columns in their fixed order.
    static const QStringList Campos;

    explicit ReglasDiscos(TDMFactu& dm);
    ~ReglasDiscos();

    fb::Transaction TDiscos;
    TIBDataGet FDiscos;

    // ---- Pages: a range of codes found first, then read whole.
    enum class Sentido { Desde, Siguiente, Anterior, Ultima };
    struct Rango {
        QString Inicio, Fin;
    };
    static SentenciaSQL SentenciaCodigos(Sentido s, const QString& codigo);
    static SentenciaSQL SentenciaPagina(const Rango& r, const QString& periodo);
    // The codes of the page that way from codigo; nothing when none is found or they cannot be read.
    std::optional<Rango> BuscaRango(Sentido s, const QString& codigo);
    // Each loads the page from CodigoBusqueda (the current row's code first for the moves); a
    // move that finds no code keeps the page shown. False when nothing was loaded.
    bool CargaPagina();
    bool PaginaSiguiente();
    bool PaginaAnterior();
    bool UltimaPagina();

    // ---- Editing.
    enum class Apertura { Edicion, Nuevo, Nada };
    // The code typed and Enter: the article of that very code into edit, otherwise a new row
    // with that code and the default VAT class.
    Apertura AbreCodigo(const QString& texto);
    bool EnEdicion() const;
    // VAT class "1" to "5" sets the class and its company rate; anything else changes nothing.
    void PonTipoIva(const QString& clase);
    static std::optional<QString> IvaDeClase(const QString& clase);
    // A new row's empty release date takes the working date.
    void FechaLanzamiento();
    // The cost and the active rate's price from the family's row for the supplier; false when
    // there is no such row (a read failure is logged).
    bool PreciosFamilia();

    // ---- Save.
    enum class Resultado { Grabado, FaltaDenominacion, FaltaCodigo, YaExiste, Fallo, SinEdicion };
    struct Disco {
        bool Nuevo = false;
        std::vector<fb::Value> Valores;  // by Campos
        const fb::Value& operator[](const QString& campo) const;
    };
    static Disco Copia(const TIBDataGet& d);
    // Checks, then the article written in one transaction. Saved: the row is left, the page
    // reloaded from the saved code. A refused new code drops the row; a failure is told and
    // leaves the row being typed as it was.
    Resultado Graba();
    // The statements of the two saves, each run on one transaction; a failure passes to the caller.
    void Inserta(const Disco& d, fb::Transaction& tr);
    void Modifica(const Disco& d, fb::Transaction& tr);

    // ---- Accumulators: the view of monthly sales opened on the code.
    void CargaAcumuladores(TIBDataGet& vista, const QString& codigo);

private:
    TDMFactu& dm_;
    void Lee(const Rango& r);
};
