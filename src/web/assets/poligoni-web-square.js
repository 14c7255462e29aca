// poligoni-web's square: the geometry between the unit square and the canvas,
// and the drawing of the closed polygons and the one being drawn on it.
"use strict";

const margin = 30;

// The square's geometry on the canvas: Y upwards.
function span() { return $("square").width - 2 * margin; }
function toCanvas(x, y) { return [margin + x * span(), margin + (1 - y) * span()]; }
function toSquare(event) {
  const canvas = $("square");
  const box = canvas.getBoundingClientRect();
  const scale = canvas.width / canvas.clientWidth;
  const px = (event.clientX - box.left - canvas.clientLeft) * scale;
  const py = (event.clientY - box.top - canvas.clientTop) * scale;
  return [(px - margin) / span(), 1 - (py - margin) / span()];
}
// The point under the pointer as shown, to 4 decimals: what a click adds.
function rounded(v) { return Math.round(v * 10000) / 10000; }

function colourOf(index) { return state.colours[index % state.colours.length]; }

function draw() {
  const canvas = $("square");
  const g = canvas.getContext("2d");
  g.clearRect(0, 0, canvas.width, canvas.height);
  g.strokeStyle = "#ddd";
  g.lineWidth = 1;
  for (let i = 0; i <= 10; i++) {
    const [x0, y0] = toCanvas(i / 10, 0);
    const [x1, y1] = toCanvas(i / 10, 1);
    g.beginPath(); g.moveTo(x0, y0); g.lineTo(x1, y1); g.stroke();
    const [a0, b0] = toCanvas(0, i / 10);
    const [a1, b1] = toCanvas(1, i / 10);
    g.beginPath(); g.moveTo(a0, b0); g.lineTo(a1, b1); g.stroke();
  }
  g.strokeStyle = "#444";
  g.strokeRect(margin, margin, span(), span());
  g.fillStyle = "#444";
  g.font = "12px sans-serif";
  g.fillText("0", margin - 12, canvas.height - margin + 14);
  g.fillText("1", canvas.width - margin - 3, canvas.height - margin + 14);
  g.fillText("1", margin - 12, margin + 4);
  state.polygons.forEach((polygon, index) => {
    const colour = colourOf(index);
    g.beginPath();
    polygon.vertices.forEach(([x, y], k) => {
      const [px, py] = toCanvas(x, y);
      if (k === 0) g.moveTo(px, py); else g.lineTo(px, py);
    });
    g.closePath();
    g.globalAlpha = 0.25; g.fillStyle = colour; g.fill();
    g.globalAlpha = 1; g.strokeStyle = colour; g.lineWidth = 2; g.stroke();
    let cx = 0, cy = 0;
    polygon.vertices.forEach(([x, y]) => { cx += x; cy += y; });
    const [nx, ny] = toCanvas(cx / polygon.vertices.length, cy / polygon.vertices.length);
    g.fillStyle = "#000"; g.font = "bold 16px sans-serif";
    g.fillText(String(index + 1), nx - 5, ny + 5);
    polygon.vertices.forEach(([x, y]) => {
      const [px, py] = toCanvas(x, y);
      g.fillStyle = colour; g.fillRect(px - 3, py - 3, 6, 6);
    });
  });
  if (state.current.length > 0) {
    const colour = colourOf(state.polygons.length);
    g.strokeStyle = colour; g.lineWidth = 2; g.setLineDash([6, 4]);
    g.beginPath();
    state.current.forEach(([x, y], k) => {
      const [px, py] = toCanvas(x, y);
      if (k === 0) g.moveTo(px, py); else g.lineTo(px, py);
    });
    g.stroke(); g.setLineDash([]);
    state.current.forEach(([x, y]) => {
      const [px, py] = toCanvas(x, y);
      g.fillStyle = colour; g.beginPath(); g.arc(px, py, 4, 0, 2 * Math.PI); g.fill();
    });
  }
}
