// The rules of the tile article card without its window: the code on leaving its field, the names
// of format, quality, colour and supplier, the unit proposed by the type, the description built
// from the parts, and the save of the shared article row (checks, then the row written afresh in
// one transaction). Each refusal has told the user already when it returns; a refused or failed
// save leaves the row as the card had it, still being inserted or edited.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class TDMFactu;
class TIBDataGet;

class ReglasAzulejos {
public:
    enum class Resultado { Grabado, SinEdicion, Duplicado, FaltaProveedor, FaltaCodigo, CodigoExiste, FalloBaseDatos };
    enum class SalidaCodigo { Valido, Generado, Existe, NoHomogeneo };
    // The tile parts of the attribute table, numbered as the card's name refresh takes them.
    enum class Parte { Formato = 1, Calidad = 2, Color = 3 };

    // The texts the card's combos show; an empty one takes the combo's first item.
    struct Selectores {
        QString Unidades, Stock, Visible, Obsoleto;
    };

    ReglasAzulejos(TDMFactu& dm, TIBDataGet& articulos);

    bool Insertando() const;
    bool Editando() const;  // inserting or editing

    // Leaving the code of a new tile: a code of the root's length becomes the next one of that
    // root (an empty one too with no root); an existing code is refused ("Articulo ya Existe ...");
    // with a root any other code is warned about. Existe and NoHomogeneo keep the focus there.
    SalidaCodigo SalidaCodigoArticulo();

    // The name of a part's code; nothing when no such code. These look-ups throw when a read fails.
    std::optional<QString> NombreParte(Parte parte, const QString& codigo) const;
    // Leaving a part's field with a code: its name, or the error "Formato no Existe ..." (and
    // nothing). An empty code gives the empty name.
    std::optional<QString> SalidaParte(Parte parte);
    // Enter on a typed code: checked as the data module's searches check it, "Error en Formato ..."
    // when unknown.
    bool CompruebaParte(Parte parte);
    // The name of a supplier; empty when none.
    QString NombreProveedor(qint32 codigo) const;
    // Enter on the supplier: the number into the row; "Proveedor con Error ..." when unknown.
    bool CompruebaProveedor(const QString& texto);
    // The unit of the first article of that type; empty when none.
    QString UnidadesDeTipo(const QString& tipo) const;
    // The types of the tile view for the type drop-down: an empty item first.
    QStringList Tipos() const;

    // Model, colour name, format name, quality name and type, trimmed and joined by single blanks
    // (an empty part still leaves its blank).
    static QString Denominacion(const QString& modelo, const QString& color, const QString& formato,
                                const QString& calidad, const QString& tipo);
    // The VAT rate of a class 1 to 5 as the Iva column holds it; nothing for another class.
    static std::optional<QString> TextoIva(int clase);
    // The default items of the combos.
    static const QStringList Unidades, SiNo, NoSi;

    Resultado Graba(const Selectores& s);
    // The code of the last save; empty before one.
    QString Guardado() const { return guardado_; }
    // The card closes: a pending row is cancelled.
    void Cierra();

private:
    QString Texto(const QString& campo) const;
    void Pon(const QString& campo, const QString& valor);
    bool ExisteParecido() const;
    void ReabreAzulejos();

    TDMFactu& dm_;
    TIBDataGet& articulos_;
    QString guardado_;
};
