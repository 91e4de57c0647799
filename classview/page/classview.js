// The class view's page: shows the values, lamps and chart the live data brings, and
// reconnects by itself. Read-only: it sends nothing but the WebSocket handshake.
"use strict";

const state = { values: null, kind: "none", running: false, points: [] };
const colors = { a: "#ff5a5a", b: "#5ab4ff", xy: "#7ddc7d", bit: "#ffd23c", grid: "#334" };
const titles = { none: "Keine Aufzeichnung", yt: "TY-Schreiber", xy: "XY-Schreiber", bit: "Bit-Schreiber" };

function $(id) { return document.getElementById(id); }

function makeLamps(id) {
  const row = $(id);
  for (let i = 0; i < 8; ++i) {
    const lamp = document.createElement("span");
    lamp.className = "lamp";
    lamp.textContent = String(i);
    row.appendChild(lamp);
  }
}

function showLamps(id, byte) {
  const lamps = $(id).children;
  for (let i = 0; i < 8; ++i) lamps[i].classList.toggle("on", ((byte >> i) & 1) === 1);
}

function decimal(x) { return x.toFixed(2).replace(".", ","); }

function showValues(v) {
  state.values = v;
  $("a").textContent = decimal(v.a);
  $("b").textContent = decimal(v.b);
  $("unitA").textContent = v.unitA;
  $("unitB").textContent = v.unitB;
  showLamps("inputs", v.in);
  showLamps("outputs", v.out);
}

function showTitle() {
  let title = titles[state.kind] || titles.none;
  if (state.kind !== "none") title += state.running ? " – läuft" : " – letzte Aufzeichnung";
  $("chartTitle").textContent = title;
}

// ---- the chart ----------------------------------------------------------------------

function range(points, index, floor) {
  let max = floor;
  for (const p of points) max = Math.max(max, p[index]);
  return max;
}

function drawChart() {
  const canvas = $("chart");
  const ratio = window.devicePixelRatio || 1;
  const w = Math.max(1, Math.round(canvas.clientWidth * ratio));
  const h = Math.max(1, Math.round(canvas.clientHeight * ratio));
  if (canvas.width !== w || canvas.height !== h) { canvas.width = w; canvas.height = h; }
  const g = canvas.getContext("2d");
  g.fillStyle = "#000";
  g.fillRect(0, 0, w, h);
  const pad = 8 * ratio;
  const points = state.points;
  let xMax, yMax, traces;
  if (state.kind === "xy") {
    xMax = 5; yMax = 5;
    xMax = Math.max(xMax, range(points, 0, 0)); yMax = Math.max(yMax, range(points, 1, 0));
    traces = [{ color: colors.xy, x: (p) => p[0], y: (p) => p[1] }];
  } else if (state.kind === "bit") {
    xMax = range(points, 0, 10); yMax = 8;
    traces = [];
    for (let i = 0; i < 8; ++i)
      traces.push({ color: colors.bit, step: true, x: (p) => p[0], y: (p) => i + 0.1 + ((p[1] >> i) & 1) * 0.6 });
  } else if (state.kind === "yt") {
    xMax = range(points, 0, 10); yMax = Math.max(5, range(points, 1, 0), range(points, 2, 0));
    traces = [{ color: colors.b, x: (p) => p[0], y: (p) => p[2] },
              { color: colors.a, x: (p) => p[0], y: (p) => p[1] }];
  } else {
    return;
  }
  const sx = (w - 2 * pad) / xMax, sy = (h - 2 * pad) / yMax;
  drawScale(g, w, h, pad, ratio, xMax, yMax);
  g.strokeStyle = colors.grid;
  g.lineWidth = ratio;
  g.beginPath();
  for (let i = 0; i <= 10; ++i) {
    const x = pad + (i * (w - 2 * pad)) / 10, y = pad + (i * (h - 2 * pad)) / 10;
    g.moveTo(x, pad); g.lineTo(x, h - pad); g.moveTo(pad, y); g.lineTo(w - pad, y);
  }
  g.stroke();
  g.lineWidth = 2 * ratio;
  for (const trace of traces) {
    g.strokeStyle = trace.color;
    g.beginPath();
    let lastY = 0;
    points.forEach((p, i) => {
      const x = pad + trace.x(p) * sx, y = h - pad - trace.y(p) * sy;
      if (i === 0) g.moveTo(x, y);
      else {
        if (trace.step) g.lineTo(x, lastY);  // a bit holds its level up to the next sample
        g.lineTo(x, y);
      }
      lastY = y;
    });
    g.stroke();
  }
}

// The ranges at the chart's corners: the time or X axis at the right, the values at the top.
function drawScale(g, w, h, pad, ratio, xMax, yMax) {
  // The recordings are drawn in volts, calibrated or not.
  const unit = "V";
  const xUnit = state.kind === "xy" ? unit : "s";
  const yText = state.kind === "bit" ? "E0 … E7" : yMax.toFixed(1).replace(".", ",") + " " + unit;
  g.fillStyle = "#9fb3c8";
  g.font = Math.round(parseFloat(getComputedStyle(document.body).fontSize) * 0.8 * ratio) + "px sans-serif";
  g.textBaseline = "top";
  g.textAlign = "left";
  g.fillText(yText, pad + 4 * ratio, pad + 2 * ratio);
  g.textAlign = "right";
  g.textBaseline = "bottom";
  g.fillText(xMax.toFixed(1).replace(".", ",") + " " + xUnit, w - pad - 4 * ratio, h - pad - 2 * ratio);
}

let drawPending = false;
function requestDraw() {
  if (drawPending) return;
  drawPending = true;
  requestAnimationFrame(() => { drawPending = false; drawChart(); });
}

// ---- the live data --------------------------------------------------------------------

function receive(message) {
  const data = JSON.parse(message);
  showValues(data.values);
  if (data.type === "full") {
    state.kind = data.recording.kind;
    state.running = data.recording.running;
    state.points = data.recording.points;
  } else {
    state.running = data.running;
    for (const p of data.points) state.points.push(p);
  }
  showTitle();
  requestDraw();
  document.body.dataset.points = String(state.points.length);
}

function showStatus(text, live) {
  $("status").textContent = text;
  $("status").classList.toggle("live", live);
}

function showHint(text) {
  $("hint").textContent = text;
  $("hint").hidden = !text;
}

let delay = 500;

// A refused connection says why when the page itself is asked for again: 403 means the
// class view now runs with another key, 503 that the class is full.
async function diagnose() {
  try {
    const answer = await fetch(location.href, { cache: "no-store" });
    if (answer.status === 403)
      showHint("Die Klassenansicht wurde neu gestartet. Bitte den neuen QR-Code scannen.");
    else if (answer.status === 503)
      showHint("Die Klasse ist voll. Es wird weiter versucht …");
    else
      showHint("");
  } catch (e) {
    showHint("");
  }
}

function connect() {
  const url = location.href.replace(/^http/, "ws").replace(/[?#].*$/, "").replace(/\/?$/, "/") + "live";
  const socket = new WebSocket(url);
  socket.onopen = () => { delay = 500; showStatus("Live", true); showHint(""); };
  socket.onmessage = (event) => receive(event.data);
  socket.onclose = () => {
    showStatus("Verbindung unterbrochen – neuer Versuch …", false);
    diagnose();
    setTimeout(connect, delay);
    delay = Math.min(delay * 2, 8000);
  };
}

function toggleFullscreen() {
  if (document.fullscreenElement) document.exitFullscreen();
  else if (document.documentElement.requestFullscreen) document.documentElement.requestFullscreen();
}

makeLamps("inputs");
makeLamps("outputs");
$("fullscreen").addEventListener("click", toggleFullscreen);
window.addEventListener("resize", requestDraw);
connect();
