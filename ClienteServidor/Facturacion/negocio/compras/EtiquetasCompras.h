// The data the goods-receipt screen prints besides its document: the labels of a receipt's lines
// and the list of its lines with a piece mark.
#pragma once

#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"

class TIBDataGet;

class ModulosDatos;

namespace EtiquetasCompras {

// The label rows of the document's lines: copies by the line's units (or its labels with
// "NumeroEtiquetasLC"), or one each with UnaPorLinea; by article and size for the textile trade.
SentenciaSQL Sentencia(ModulosDatos& m, double Documento, bool UnaPorLinea);
// The label dataset ended and opened again on those rows. A failed read throws.
void Abre(ModulosDatos& m, TIBDataGet& FEtiquetas, double Documento, bool UnaPorLinea);

// The document's lines with a piece mark, in entry order, with the columns of the listing.
SentenciaSQL SentenciaMarcasPieza(double Documento);
void AbreMarcasPieza(TIBDataGet& Destino, double Documento);

}  // namespace EtiquetasCompras
