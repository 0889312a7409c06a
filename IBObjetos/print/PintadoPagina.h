// The painting of one recorded page, for the writers that paint pages while the run still adds
// more (they hold the page itself, not its place in the document, which is growing).
#pragma once

class QFont;
class QPainter;
class TPagina;
struct TFuenteLienzo;

void PintaPaginaEn(QPainter& painter, const TPagina& pagina, double escala = 1.0);
// The Qt font a canvas font is measured and painted with, at a size in points of the device.
QFont FuenteQt(const TFuenteLienzo& fuente, double puntos);
