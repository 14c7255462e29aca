// poligoni-web's page: the calls to the server, the clicks and keys on the
// square, the polygons' list, the sets' options and preview, and the files
// written. Every verdict comes from the server, which asks the engine; the page
// only shows it.
"use strict";

const token = new URLSearchParams(location.search).get("token") || "";
const state = { polygons: [], current: [], colours: ["#e69f00"], listing: [], drag: null };
const $ = (id) => document.getElementById(id);

// The words shown when the server gives no answer, as when it has ended.
const unreachable = "Il server non risponde: e' stato chiuso?";

// Returns the status and the answer, JSON or a blob; status 0 and the message
// above when no answer came, so that every caller shows it as a refusal and
// no call is left waiting.
async function api(path, body) {
  const options = { headers: { "X-Poligoni-Token": token } };
  if (body !== undefined) {
    options.method = "POST";
    options.headers["Content-Type"] = "application/json";
    options.body = JSON.stringify(body);
  }
  try {
    const response = await fetch(path, options);
    const type = response.headers.get("Content-Type") || "";
    const answer = type.startsWith("application/json") ? await response.json() : await response.blob();
    return { status: response.status, answer };
  } catch (error) {
    return { status: 0, answer: { message: unreachable } };
  }
}

function say(text) { $("message").textContent = text || ""; }
function saySets(text) { $("sets-message").textContent = text || ""; }

// The list beside the square: each polygon's part of the engine's listing.
function showList() {
  const list = $("polygons");
  list.textContent = "";
  state.polygons.forEach((polygon, index) => {
    const item = document.createElement("li");
    const swatch = document.createElement("span");
    swatch.className = "swatch";
    swatch.style.background = colourOf(index);
    item.appendChild(swatch);
    item.appendChild(document.createTextNode(" Poligono " + (index + 1) + " "));
    const remove = document.createElement("button");
    remove.type = "button";
    remove.textContent = "Rimuovi";
    remove.setAttribute("aria-label", "Rimuovi il poligono " + (index + 1));
    remove.addEventListener("click", () => {
      state.polygons.splice(index, 1);
      changed();
    });
    item.appendChild(remove);
    const text = document.createElement("pre");
    text.textContent = state.listing[index] || "";
    item.appendChild(text);
    list.appendChild(item);
  });
}

function polygonsBody() { return state.polygons.map((p) => p.vertices); }

// After any change of the closed polygons: their lines and listing from the
// engine, the list, the square and the preview. An answer that comes after a
// later change's is dropped: it is of polygons no longer drawn.
let changeNumber = 0;
async function changed() {
  draw();
  const number = ++changeNumber;
  const { status, answer } = await api("/api/polygons", { polygons: polygonsBody() });
  if (number !== changeNumber) return;
  if (status !== 200) {
    say(answer.message);
  } else {
    answer.polygons.forEach((read, i) => { if (state.polygons[i]) state.polygons[i].lines = read.lines; });
    const parts = answer.listing.split(/\n(?=Il poligono numero)/);
    state.listing = parts.slice(1).map((part) => part.trim());
  }
  showList();
  schedulePreview();
}

async function addVertex(vertex) {
  const { status, answer } = await api("/api/vertex", { polygon: state.current, vertex });
  if (status !== 200) { say(answer.message); return; }
  if (!answer.admitted) { say(answer.message); return; }
  say("");
  state.current.push(answer.vertex);
  draw();
}

async function closePolygon() {
  if (state.current.length === 0) return;
  const { status, answer } = await api("/api/polygon", { polygon: state.current });
  if (status !== 200 || !answer.admitted) { say(answer.message); return; }
  say("");
  state.polygons.push({ vertices: state.current, lines: [] });
  state.current = [];
  changed();
}

function dropPolygon() {
  state.current = [];
  say("");
  draw();
}

function undo() {
  if (state.current.length > 0) {
    state.current.pop();
    draw();
  } else if (state.polygons.length > 0) {
    state.polygons.pop();
    changed();
  }
  say("");
}

// The closed polygon's vertex within 6 pixels of the point, if any.
function vertexNear(event) {
  const [x, y] = toSquare(event);
  const limit = 6 / span();
  for (let p = state.polygons.length - 1; p >= 0; p--) {
    const vertices = state.polygons[p].vertices;
    for (let v = 0; v < vertices.length; v++) {
      if (Math.abs(vertices[v][0] - x) <= limit && Math.abs(vertices[v][1] - y) <= limit) return { p, v };
    }
  }
  return null;
}

function setUpSquare() {
  const canvas = $("square");
  canvas.addEventListener("mousemove", (event) => {
    const [x, y] = toSquare(event);
    $("pointer").textContent = "x = " + x.toFixed(4) + ", y = " + y.toFixed(4);
    if (state.drag) {
      state.drag.moved = true;
      state.polygons[state.drag.p].vertices[state.drag.v] = [rounded(x), rounded(y)];
      draw();
    }
  });
  canvas.addEventListener("mousedown", (event) => {
    const near = state.current.length === 0 ? vertexNear(event) : null;
    if (near) state.drag = { ...near, old: state.polygons[near.p].vertices[near.v], moved: false };
  });
  canvas.addEventListener("mouseup", async (event) => {
    const drag = state.drag;
    state.drag = null;
    if (drag) {
      if (!drag.moved) return;
      const polygon = state.polygons[drag.p];
      const { status, answer } = await api("/api/polygon", { polygon: polygon.vertices });
      if (status !== 200 || !answer.admitted) {
        polygon.vertices[drag.v] = drag.old;
        say(answer.message);
        draw();
        return;
      }
      say("");
      changed();
      return;
    }
    const [x, y] = toSquare(event);
    addVertex([rounded(x), rounded(y)]);
  });
  document.addEventListener("keydown", (event) => {
    const typing = event.target instanceof HTMLInputElement || event.target instanceof HTMLSelectElement;
    if (event.key === "z" && (event.ctrlKey || event.metaKey) && !typing) {
      event.preventDefault();
      undo();
    } else if (event.key === "Enter" && !typing && !(event.target instanceof HTMLButtonElement)) {
      event.preventDefault();
      closePolygon();
    } else if (event.key === "Escape") {
      dropPolygon();
    }
  });
  $("vertex-form").addEventListener("submit", (event) => {
    event.preventDefault();
    const words = $("vertex-words").value.trim().split(/\s+/);
    if (words.length !== 2) { say("Scrivere due coordinate: x y"); return; }
    addVertex(words).then(() => { if ($("message").textContent === "") $("vertex-words").value = ""; });
  });
  $("close-polygon").addEventListener("click", closePolygon);
  $("drop-polygon").addEventListener("click", dropPolygon);
  $("undo").addEventListener("click", undo);
}

function download(blob, name) {
  const link = document.createElement("a");
  link.href = URL.createObjectURL(blob);
  link.download = name;
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 10000);
}

function setUpFiles() {
  $("load-file").addEventListener("change", async () => {
    const file = $("load-file").files[0];
    if (!file) return;
    const text = await file.text();
    const { status, answer } = await api("/api/load", { name: file.name, text });
    $("load-file").value = "";
    if (status !== 200) { say(answer.message); return; }
    say("");
    state.current = [];
    state.polygons = answer.polygons.map((p) => ({ vertices: p.vertices, lines: p.lines }));
    changed();
  });
  $("save").addEventListener("click", async () => {
    const { status, answer } = await api("/api/polygons", { polygons: polygonsBody() });
    if (status !== 200) { say(answer.message); return; }
    download(new Blob([answer.text], { type: "text/plain" }), $("save-name").value || "poligoni.pol");
  });
}

// The pass as the command line takes it; the words as typed.
function passBody() {
  const train = $("train-name").value;
  const test = $("test-name").value;
  return {
    polygons: polygonsBody(),
    grid: [$("nx").value, $("ny").value],
    format: $("format").value,
    train: train === "" ? null : train,
    test: test === "" ? null : test,
    fraction: $("fraction").value,
    seed: $("seed").value === "" ? null : $("seed").value,
  };
}

let previewTimer = null;
let previewNumber = 0;
function schedulePreview() {
  clearTimeout(previewTimer);
  previewTimer = setTimeout(preview, 120);
}

async function preview() {
  const number = ++previewNumber;
  const pass = passBody();
  const body = { polygons: pass.polygons, grid: pass.grid, test: $("show-test").checked,
                 fraction: pass.fraction, seed: pass.seed, size: $("preview").width };
  const check = await api("/api/check", pass);
  const drawable = await api("/api/preview-check", body);
  if (number !== previewNumber) return;
  const refusal = !check.answer.checked ? check.answer.message : !drawable.answer.checked ? drawable.answer.message : "";
  saySets(refusal);
  if (!drawable.answer.checked) return;
  const { status, answer } = await api("/api/preview", body);
  if (number !== previewNumber) return;
  if (status !== 200) { saySets(answer.message); return; }
  const picture = await createImageBitmap(answer);
  $("preview").getContext("2d").drawImage(picture, 0, 0);
  $("preview").dataset.shown = String(number);
}

async function writeFiles() {
  $("write").disabled = true;
  $("cancel").disabled = false;
  $("written").textContent = "";
  // A progress that comes once the write has answered is of no use any more.
  let writing = true;
  const poll = setInterval(async () => {
    const { answer } = await api("/api/progress");
    if (!writing || !answer.running) return;
    $("progress").value = answer.fraction;
    $("progress-text").textContent = Math.floor(answer.fraction * 100) + " %: " + answer.files_done + " di " +
      answer.files_total + " file, " + answer.bytes + " byte scritti";
  }, 250);
  const { status, answer } = await api("/api/files", passBody());
  writing = false;
  clearInterval(poll);
  $("write").disabled = false;
  $("cancel").disabled = true;
  $("progress").value = status === 200 && !answer.cancelled ? 1 : 0;
  if (status !== 200) { saySets(answer.message); $("progress-text").textContent = ""; return; }
  saySets(answer.cancelled ? "Scrittura annullata: i file precedenti restano" : "");
  $("progress-text").textContent = answer.cancelled ? "annullata" : "fatto";
  for (const file of answer.files) {
    const item = document.createElement("li");
    item.appendChild(document.createTextNode(file.name + " (" + file.bytes + " byte) "));
    const get = document.createElement("button");
    get.type = "button";
    get.textContent = "Scarica";
    get.setAttribute("aria-label", "Scarica " + file.name);
    get.addEventListener("click", async () => {
      const { status, answer } = await api("/api/download?name=" + encodeURIComponent(file.name));
      if (status !== 200) { saySets(answer.message); return; }
      download(answer, file.name);
    });
    item.appendChild(get);
    $("written").appendChild(item);
  }
}

function setUpSets() {
  for (const id of ["nx", "ny", "format", "train-name", "test-name", "fraction", "seed", "show-test"]) {
    $(id).addEventListener("input", schedulePreview);
    $(id).addEventListener("change", schedulePreview);
  }
  $("write").addEventListener("click", writeFiles);
  $("cancel").addEventListener("click", () => api("/api/cancel", {}));
}

async function start() {
  const { status, answer } = await api("/api/palette");
  if (status === 200) state.colours = answer.colours;
  setUpSquare();
  setUpFiles();
  setUpSets();
  draw();
  changed();
}

start();
