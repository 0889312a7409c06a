// The stored document designs: reading one design, rewriting it, and the design list's
// statements (list, paper of a design, delete, rename, change of paper, import and export of a
// ".for" file). Every change runs in one transaction through the fb guard: a failure leaves the
// stored design as it was and reaches the caller as fb::Error (import: as the returned reason).
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "ClienteServidor/Facturacion/schema/FilaDiseno.h"

namespace fb {
class Attachment;
}

struct ClaveDiseno {
    QString Genero;
    QString Documento;
    qint32 Formato = 0;
};

// One line of the design list: a design once per paper text (Texto), with its greatest name.
struct LineaListaDisenos {
    QString Genero;
    QString Documento;
    qint32 Formato = 0;
    QString Texto;
    QString Denominacion;
};

class AlmacenDisenos {
public:
    explicit AlmacenDisenos(fb::Attachment& db);

    // Every row of the design, "Order By Linea, Columna" (rows on the same cell in the order stored).
    std::vector<FilaDiseno> Lee(const ClaveDiseno& clave) const;
    // The design's item rows (Parte "Configuracion"), same order.
    std::vector<FilaDiseno> LeeItems(const ClaveDiseno& clave) const;
    // Replaces every row of the key by `filas` (their key columns are set to `clave`), each with a
    // fresh Primario from PrNuevoDisenosDocumentos, in the order given, in one transaction.
    void Graba(const ClaveDiseno& clave, const std::vector<FilaDiseno>& filas) const;

    // The design list: one line per design and paper text, ordered by genre, document, format, paper.
    std::vector<LineaListaDisenos> Lista() const;
    // The Texto of the design's "PapelImpresora" row; empty when it has none.
    QString Papel(const ClaveDiseno& clave) const;
    bool Existe(const ClaveDiseno& clave) const;
    // Whether the genre has any design of the document, in any format.
    bool ExisteDocumento(const QString& genero, const QString& documento) const;
    // Deletes every row of the key.
    void Borra(const ClaveDiseno& clave) const;
    // Writes the name into every row of the key.
    void PonNombre(const ClaveDiseno& clave, const QString& denominacion) const;
    // Writes the paper text into the key's "PapelImpresora" rows.
    void CambiaPapel(const ClaveDiseno& clave, const QString& papel) const;
    // A design of a format above 20 that has no row yet gets one holding only its key.
    void AseguraFila(const ClaveDiseno& clave) const;

    // Writes the design's rows, in Linea, Columna order, to a ".for" file. False with the reason.
    bool Exporta(const ClaveDiseno& clave, const QString& fichero, QString* error = nullptr) const;
    struct Importacion {
        int Filas = 0;          // rows stored
        QStringList Errores;    // records left out, with their reason
    };
    // Replaces the design of the key by the records of a ".for" file, in one transaction. A file
    // that cannot be read, or that holds no good record, changes nothing; a record whose row the
    // server refuses is left out and listed. False with the reason when nothing was stored.
    bool Importa(const ClaveDiseno& clave, const QString& fichero, Importacion& resultado,
                 QString* error = nullptr) const;

private:
    fb::Attachment& db_;
};
