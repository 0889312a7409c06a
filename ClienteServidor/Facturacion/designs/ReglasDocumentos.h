// The rules of the design list without its window: the choices it offers (genres, documents,
// formats, papers), the texts it composes, and its operations on the stored designs (list, paper,
// delete, rename, change of paper, export, import, the shipped declaration design). Where an
// operation tells the user something it has done so when it returns; the rest is logged.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "ClienteServidor/Facturacion/schema/AlmacenDisenos.h"
#include "IBObjetos/core/FuncionesImpresion.h"

namespace fb {
class Attachment;
}

// One paper of the list's paper choice: the text shown, the text stored in the design's
// "PapelImpresora" row, and the paper kind handed to the designer.
struct PapelDocumentos {
    QString Mostrado;
    QString Guardado;
    TPapelImpresora Papel = piA4;
};

class ReglasDocumentos {
public:
    explicit ReglasDocumentos(fb::Attachment& db);

    // The choices, in their order.
    static const QStringList& Generos();
    static const QStringList& Documentos();
    static QStringList Formatos();  // "1" to "29"
    static const std::vector<PapelDocumentos>& Papeles();
    // The position of a stored paper text in Papeles(); -1 when none matches.
    static int IndicePapel(const QString& guardado);

    // Formats up to this one are laid out in the visual designer; the ones above belong to the
    // outside report designer.
    static constexpr int UltimoFormatoVisual = 20;
    static bool EsVisual(qint32 formato) { return formato <= UltimoFormatoVisual; }

    // "Factura 1 A4": the designer's page caption.
    static QString TituloPagina(const ClaveDiseno& clave, const QString& papelMostrado);
    // "Exportando Formato FacturaVentas Número 1".
    static QString TextoExporta(const ClaveDiseno& clave);
    // The name of a design as a list shows it (the greatest among its lines); empty when the key
    // is not in the list.
    static QString NombreEn(const std::vector<LineaListaDisenos>& lista, const ClaveDiseno& clave);

    // The key a ".for" file was written with; false when the file cannot be read or holds no
    // record with a genre and a document.
    static bool ClaveFichero(const QString& fichero, ClaveDiseno& clave);
    // Where the open dialog of an import starts: the folder of the shipped designs.
    static QString CarpetaImportacion();

    // The shipped declaration design and where it goes.
    static ClaveDiseno ClaveDeclaracion();
    static QString FicheroDeclaracion();

    // The design list. Here and below a failure is logged with its design and thrown: the list's
    // command shows it once.
    std::vector<LineaListaDisenos> Lista() const;
    // The position in Papeles() of the design's stored paper; -1 without a row or without a match.
    int PapelDiseno(const ClaveDiseno& clave) const;

    // The list's operations: true when done.
    bool Borra(const ClaveDiseno& clave) const;
    bool PonNombre(const ClaveDiseno& clave, const QString& denominacion) const;
    bool CambiaPapel(const ClaveDiseno& clave, const QString& papel) const;
    // A design of the outside report designer gets one row holding its key when it has none.
    bool AseguraFila(const ClaveDiseno& clave) const;

    // The design into a ".for" file; a failure is shown.
    bool Exporta(const ClaveDiseno& clave, const QString& fichero) const;
    // The design of the key replaced by a ".for" file: a failure is shown ("Error Importando
    // Diseño ..." and the reason) and changes nothing; records left out are shown.
    bool Importa(const ClaveDiseno& clave, const QString& fichero) const;
    // The shipped declaration design loaded over its key; the success is told.
    bool CargaNuevaDeclaracion() const;

private:
    bool ImportaFichero(const ClaveDiseno& clave, const QString& fichero, int& filas, QStringList& omitidos) const;

    AlmacenDisenos almacen_;
};
