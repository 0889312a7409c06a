// The painting of one recorded page, for the writers that paint pages while the run still adds
// more (they hold the page itself, not its place in the document, which is growing).
#pragma once

class QPainter;
class TPagina;

void PintaPaginaEn(QPainter& painter, const TPagina& pagina, double escala = 1.0);
