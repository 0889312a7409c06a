// The rules of the article card without its window: the code typed or generated from a root, the
// checks made when a coded field is left, the look-ups that take the typed or scanned text as a
// value, and the save of the row the articles dataset is inserting or editing. Each refusal has
// told the user already when it returns.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

class TDMFactu;
struct TRegistroAp;
class TIBDataGet;
namespace fb {
class Attachment;
class Transaction;
}  // namespace fb

// What the card's selectors and memos hold when it saves (texts of the selected items).
struct SeleccionArticulo {
    QString Iva;  // the selected VAT item, a rate ("21")
    QString Obsoleto, Visible, Stock, StockPiezas, TarifaActiva, Promocion, Producto;
    QString TipoPro;             // the selected product kind; empty when none
    bool TieneMaterial = false;  // whether the product-kind list offers "Material"
    int TipoFichero = 0;         // the card's opener: 64 writes Producto "Pa", 65 "Ep"
    // Long texts in Spanish, English and French, one entry per memo line.
    QStringList Partidas, PartidasIn, PartidasFr;
};

// What the touch page holds when it saves.
struct SeleccionTactil {
    QString Iva;  // TIva
    QString Obsoleto, Visible;
    QString Producto;  // TProducto: "Si" is a combined article
    // The initial figures of the period (0 when their fields are empty or detached).
    double UnidadesI = 0, PrecioI = 0;
    QByteArray Foto;  // the picture as JPEG; empty: none
};

class ReglasArticulos {
public:
    enum class Resultado { Grabado, Parado, CodigoOcupado, SinFila, FalloBaseDatos };
    // The field a refused save points at (the card puts the focus there).
    enum class Foco { Ninguno, Codigo, Denominacion, Proveedor1, Combinacion };
    // The tile attributes checked against their views.
    enum class Atributo { Formato, Color, Calidad };

    // What leaving a code field leaves: the code to show and whether the field keeps the focus.
    struct Codigo {
        QString Texto;
        bool Vuelve = false;
    };

    // Ap: the working record the rules read (period, user, roots, options).
    ReglasArticulos(TDMFactu& dm, TIBDataGet& articulos, const TRegistroAp& Ap);

    // The next code under a root (RaizArticulo characters; 99 for purely numeric codes).
    QString GeneraCodigo(const QString& raiz) const;
    // A new article's proposal with purely numeric codes (RaizArticulo 99): the highest numeric
    // code plus 1, "1" with none.
    QString CodigoNumerico() const;
    // Leaving the code of the full card: in a new article a text as long as the root becomes the
    // next code of that root; a code that exists, or an empty one, is refused and keeps the focus.
    Codigo SalidaCodigo(const QString& texto, bool alta) const;
    // The same for the touch page (only in a new article; with no roots an empty text is a root).
    Codigo SalidaCodigoTactil(const QString& texto, bool alta) const;

    // Search kind of the focused field's look-up (its object name); fields no row serves fall
    // back to the supplier search into EProveedor1.
    static int TipoBusquedaCampo(const QString& campo);
    static QString CampoServido(const QString& campo);

    // The families in use, for the family list.
    QStringList Familias() const;
    // Existence of a format, colour or quality; an empty text passes. Refusals are told.
    bool CompruebaAtributo(Atributo a, const QString& texto) const;
    // Enter in the alias: false, told, when another article has it.
    bool AliasLibre(const QString& alias, const QString& codigo) const;
    // Enter in the production customer / format with a number: false, told, when unknown.
    bool ClienteProValido(const QString& texto) const;
    bool FormatoProValido(const QString& texto) const;
    // The denomination of an article (the touch page's parent); empty when none.
    QString DenominacionArticulo(const QString& codigo) const;

    // "1" .. "5": the highest class whose rate equals the selected one; actual when none does.
    static QString TipoIva(const QString& iva, const std::array<double, 5>& tasas, const QString& actual);
    // Whether the selected rate differs from the default class's rate (IvaDefecto 1 to 3).
    bool IvaNoHabitual(const QString& iva) const;
    // Another article of the same root with the same non-empty format, colour and quality.
    bool ExisteCombinacion(const QString& codigo, const QString& formato, const QString& color,
                           const QString& calidad) const;

    // The full card's save: the checks in the card's order, then the row stored in one
    // transaction under the article code. A code taken meanwhile is refused ("Código Articulo Ya
    // Existe ...") and, like any other refusal or database error, leaves the row inserting or
    // editing with what was typed. On success DMFactu's CodigoBusqueda holds the code.
    Resultado Graba(const SeleccionArticulo& s);
    // The touch page's save: its checks, then in one transaction the row, the period's initial
    // units and price, the picture and, for a combined article of a touch installation, its
    // wildcard line for free texts. Then the list is read again from the saved code on. Refusals
    // and a code taken meanwhile leave the row as typed.
    Resultado GrabaTactil(const SeleccionTactil& t);
    // Where the last refused save points; Ninguno after a save.
    Foco Rechazo() const { return rechazo_; }
    // The last save was refused for want of any supplier at all and the user asked to find or
    // create the first one.
    bool BuscaProveedor() const { return buscaProveedor_; }
    // Whether any supplier exists; a failed read throws.
    bool HayProveedores() const;

    // The remembered map node of touch installations, item "TextoNodo" of the configuration.
    QString LeeTextoNodo() const;
    void GuardaTextoNodo(const QString& texto) const;

    // The name of a supplier for the header; empty when none.
    QString NombreProveedor(const QString& codigo) const;

private:
    void CopiaSelectores(const SeleccionArticulo& s);
    Resultado Para(Foco foco, const QString& texto);
    // The row as the dataset holds it, written under its code in one transaction with what
    // despues adds; a code taken meanwhile is told. Nothing is kept on a failure.
    Resultado Escribe(bool alta, const QString& codigo,
                      const std::function<void(fb::Attachment&, fb::Transaction&)>& despues = {});
    void GrabaTextos(const QString& codigo, const SeleccionArticulo& s) const;
    void Sincroniza(const QString& codigo, bool alta) const;

    TDMFactu& dm_;
    const TRegistroAp& ap_;
    TIBDataGet& articulos_;
    Foco rechazo_ = Foco::Ninguno;
    bool buscaProveedor_ = false;
};
