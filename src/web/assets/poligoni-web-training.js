// poligoni-web's training panel: a net trained in the server on the polygons
// drawn and the sets chosen, its decision regions redrawn as it learns, the
// error by epoch and the exact-match figures, then the net's files.
"use strict";

// drawing: the promise of the pictures on their way, or null; wanted: the
// newest picture a poll has told of; shown: the one drawn.
const training = { rows: [], running: false, shown: 0, wanted: 0, drawing: null, pictures: 0 };

function sayTraining(text) { $("training-message").textContent = text || ""; }

// The sets as the "I set" panel has them: the grid, and the test set when it
// has a name; the training's own options as typed.
function trainingBody() {
  const pass = passBody();
  return {
    polygons: pass.polygons, grid: pass.grid, test: pass.test !== null, fraction: pass.fraction, seed: pass.seed,
    hidden: $("hidden").value, algorithm: $("algorithm").value, epochs: $("epochs").value,
  };
}

// The fraction as poligoni-learn prints its patterns right of all: to the
// hundredth of a per cent, an exact half to the even hundredth as printf
// rounds it (665 of 800 is 83.12 %). A count over at most a few million
// patterns falls within 1e-9 of a half only when it is one.
function percent(fraction) {
  const hundredths = fraction * 10000;
  const below = Math.floor(hundredths);
  const half = Math.abs(hundredths - below - 0.5) < 1e-9;
  const whole = half ? below + below % 2 : Math.round(hundredths);
  return (whole / 100).toFixed(2) + " %";
}

function showFigures(limit) {
  const row = training.rows[training.rows.length - 1];
  if (!row) { $("accuracy").textContent = ""; return; }
  const [epoch, trainError, testError, trainRight, testRight, seconds] = row;
  let text = "Epoca " + epoch + " di " + limit + ", " + seconds.toFixed(1) + " s. Errore quadratico medio: train " +
    trainError.toFixed(5);
  if (testError >= 0) text += ", test " + testError.toFixed(5);
  text += ". Esatti: train " + percent(trainRight);
  if (testRight >= 0) text += ", test " + percent(testRight);
  $("accuracy").textContent = text + ".";
}

// The error by epoch on a logarithmic scale: train in blue, test in orange.
function drawCurve(limit) {
  const canvas = $("error-curve");
  const g = canvas.getContext("2d");
  const left = 50, right = canvas.width - 10, top = 10, bottom = canvas.height - 25;
  g.clearRect(0, 0, canvas.width, canvas.height);
  g.strokeStyle = "#444"; g.lineWidth = 1;
  g.strokeRect(left, top, right - left, bottom - top);
  g.fillStyle = "#444"; g.font = "11px sans-serif";
  const low = -4, high = 0;  // 10^-4 to 1
  for (let power = low; power <= high; power++) {
    const y = bottom - (power - low) / (high - low) * (bottom - top);
    g.fillText("1e" + power, 8, y + 4);
  }
  g.fillText("epoca " + limit, right - 60, canvas.height - 8);
  g.fillText("1", left, canvas.height - 8);
  const series = [[1, "#0072b2", "train"], [2, "#e69f00", "test"]];
  series.forEach(([column, colour, name], k) => {
    g.fillStyle = colour; g.fillText(name, left + 10 + 45 * k, top + 14);
    g.strokeStyle = colour; g.lineWidth = 1.5; g.beginPath();
    let begun = false;
    for (const row of training.rows) {
      if (row[column] < 0) continue;
      const x = left + (row[0] - 1) / Math.max(1, limit - 1) * (right - left);
      const logarithm = Math.log10(Math.max(row[column], 1e-4));
      const y = bottom - (Math.min(logarithm, high) - low) / (high - low) * (bottom - top);
      if (begun) g.lineTo(x, y); else { g.moveTo(x, y); begun = true; }
    }
    g.stroke();
  });
}

// Fetches the picture of the latest net kept, one at a time, and the next at
// once while a poll has told of a newer one, so that a slow drawing is not
// followed by a wait for the next poll.
function drawRegionsPicture(picture) {
  training.wanted = Math.max(training.wanted, picture);
  if (!training.drawing) training.drawing = drawNewest().finally(() => { training.drawing = null; });
  return training.drawing;
}

async function drawNewest() {
  while (training.wanted !== training.shown) {
    const picture = training.wanted;
    const { status, answer } = await api("/api/training/regions?size=" + $("regions").width);
    if (status !== 200) return;
    const image = await createImageBitmap(answer);
    $("regions").getContext("2d").drawImage(image, 0, 0);
    training.shown = picture;
    training.pictures += 1;
    $("regions").dataset.shown = String(picture);
    $("regions").dataset.pictures = String(training.pictures);
  }
}

async function poll() {
  const { status, answer } = await api("/api/training?from=" + training.rows.length);
  if (status !== 200) { sayTraining(answer.message); return false; }
  training.rows.push(...answer.rows);
  showFigures(answer.epoch_limit);
  drawCurve(answer.epoch_limit);
  // The picture comes on its own while the polls go on, so that neither
  // waits for the other.
  if (answer.picture > 0) drawRegionsPicture(answer.picture);
  // Every epoch's row is read before the end is shown.
  if (answer.running || answer.rows.length > 0) return true;
  // The trained net's picture, after the ones on their way.
  await drawRegionsPicture(answer.picture);
  const ends = { "epoch-limit": "raggiunto il limite di epoche", "target-error": "raggiunto l'errore obiettivo",
                 "stopped": "fermato" };
  sayTraining(answer.end === "refused" ? answer.message : "Addestramento finito: " + (ends[answer.end] || "") +
              (answer.notice ? ". " + answer.notice : ""));
  for (const id of ["get-fann", "get-net"]) $(id).disabled = !answer.network_ready;
  return false;
}

// Follows the training that runs until it ends, with the buttons to match.
async function follow() {
  training.running = true;
  $("train-start").disabled = true;
  $("train-stop").disabled = false;
  // Ten polls a second: each brings the new rows and, when the server kept a
  // newer net, its picture.
  while (await poll()) await new Promise((resolve) => setTimeout(resolve, 100));
  training.running = false;
  $("train-start").disabled = false;
  $("train-stop").disabled = true;
}

async function startTraining() {
  // No second start while this one's answer is on its way.
  $("train-start").disabled = true;
  const { status, answer } = await api("/api/training", trainingBody());
  if (status !== 200) {
    sayTraining(answer.message);
    $("train-start").disabled = false;
    // The training another page started is followed here, so that the stop
    // the message asks for is this page's button too.
    if (status === 409) { training.rows = []; await follow(); }
    return;
  }
  sayTraining("Addestramento in corso: " + answer.training_patterns + " pattern di train" +
              (answer.test_patterns > 0 ? ", " + answer.test_patterns + " di test" : "") +
              (answer.notice ? ". " + answer.notice : ""));
  training.rows = [];
  for (const id of ["get-fann", "get-net"]) $(id).disabled = true;
  await follow();
}

async function downloadNetwork(kind) {
  const { status, answer } = await api("/api/training/network?file=" + kind);
  if (status !== 200) { sayTraining(answer.message); return; }
  download(answer, "rete." + kind);
}

function setUpTraining() {
  $("train-start").addEventListener("click", startTraining);
  $("train-stop").addEventListener("click", () => api("/api/training/stop", {}));
  $("get-fann").addEventListener("click", () => downloadNetwork("fann"));
  $("get-net").addEventListener("click", () => downloadNetwork("net"));
  drawCurve(1);
  // A page opened again while the server trains follows that training; after
  // it, the page shows how the last one ended and offers its net's files.
  api("/api/training?from=0").then(({ status, answer }) => {
    if (status !== 200 || !answer.started) return;
    if (answer.running) sayTraining("Addestramento in corso");
    follow();
  });
}

setUpTraining();
