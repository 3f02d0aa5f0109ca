import { oklabToLinearSrgb, type Oklab } from './oklab';

/** Hue (fraction of a turn), saturation and lightness, each nominally 0..1. */
export interface Okhsl {
  h: number;
  s: number;
  l: number;
}

const K1 = 0.206;
const K2 = 0.03;
const K3 = (1 + K1) / (1 + K2);

/** Lightness estimate that makes OKLab's L read like perceived lightness. */
function toe(x: number): number {
  const base = K3 * x - K1;
  return 0.5 * (base + Math.sqrt(base * base + 4 * K2 * K3 * x));
}

function toeInverse(x: number): number {
  return (x * x + K1 * x) / (K3 * (x + K2));
}

// Rows of the OKLab → linear sRGB matrix, used to find where a channel leaves the gamut.
const RED_ROW: LmsWeights = [4.0767416621, -3.3077115913, 0.2309699292];
const GREEN_ROW: LmsWeights = [-1.2684380046, 2.6097574011, -0.3413193965];
const BLUE_ROW: LmsWeights = [-0.0041960863, -0.7034186147, 1.707614701];

type LmsWeights = [number, number, number];

/** How far a step along a unit hue direction moves each cube-rooted LMS channel. */
function lmsDirection(a: number, b: number): LmsWeights {
  return [
    0.3963377774 * a + 0.2158037573 * b,
    -0.1055613458 * a - 0.0638541728 * b,
    -0.0894841775 * a - 1.291485548 * b,
  ];
}

/** The largest saturation C / L inside sRGB for a unit hue direction (a, b). */
function maxSaturation(a: number, b: number): number {
  let k: [number, number, number, number, number];
  let weights: LmsWeights;
  if (-1.88170328 * a - 0.80936493 * b > 1) {
    k = [1.19086277, 1.76576728, 0.59662641, 0.75515197, 0.56771245];
    weights = RED_ROW;
  } else if (1.81444104 * a - 1.19445276 * b > 1) {
    k = [0.73956515, -0.45954404, 0.08285427, 0.1254107, 0.14503204];
    weights = GREEN_ROW;
  } else {
    k = [1.35733652, -0.00915799, -1.1513021, -0.50559606, 0.00692167];
    weights = BLUE_ROW;
  }
  const estimate = k[0] + k[1] * a + k[2] * b + k[3] * a * a + k[4] * a * b;

  // One Halley step on the polynomial estimate.
  const [kl, km, ks] = lmsDirection(a, b);
  const [wl, wm, ws] = weights;
  const l = 1 + estimate * kl;
  const m = 1 + estimate * km;
  const s = 1 + estimate * ks;
  const f = wl * l * l * l + wm * m * m * m + ws * s * s * s;
  const f1 = wl * 3 * kl * l * l + wm * 3 * km * m * m + ws * 3 * ks * s * s;
  const f2 = wl * 6 * kl * kl * l + wm * 6 * km * km * m + ws * 6 * ks * ks * s;
  return estimate - (f * f1) / (f1 * f1 - 0.5 * f * f2);
}

interface Cusp {
  L: number;
  C: number;
}

/** The most chromatic point of the gamut for a unit hue direction. */
function findCusp(a: number, b: number): Cusp {
  const saturation = maxSaturation(a, b);
  const [r, g, bl] = oklabToLinearSrgb(1, saturation * a, saturation * b);
  const L = Math.cbrt(1 / Math.max(r, g, bl));
  return { L, C: L * saturation };
}

/** Used in place of a Halley step that points the wrong way. */
const UNUSABLE_STEP = 1_000_000;

/**
 * Where the line from (L0, 0) towards (L1, C1) leaves the sRGB gamut, as the
 * fraction t of the way along it.
 */
function gamutIntersection(a: number, b: number, L1: number, C1: number, L0: number, cusp: Cusp): number {
  if ((L1 - L0) * cusp.C - (cusp.L - L0) * C1 <= 0) {
    return (cusp.C * L0) / (C1 * cusp.L + cusp.C * (L0 - L1));
  }
  let t = (cusp.C * (L0 - 1)) / (C1 * (cusp.L - 1) + cusp.C * (L0 - L1));

  // The upper half is curved: refine with one Halley step per channel.
  const dL = L1 - L0;
  const [kl, km, ks] = lmsDirection(a, b);
  const ldt = dL + C1 * kl;
  const mdt = dL + C1 * km;
  const sdt = dL + C1 * ks;
  const L = L0 * (1 - t) + t * L1;
  const C = t * C1;
  const l = L + C * kl;
  const m = L + C * km;
  const s = L + C * ks;
  const value: LmsWeights = [l * l * l, m * m * m, s * s * s];
  const first: LmsWeights = [3 * ldt * l * l, 3 * mdt * m * m, 3 * sdt * s * s];
  const second: LmsWeights = [6 * ldt * ldt * l, 6 * mdt * mdt * m, 6 * sdt * sdt * s];
  const dot = (row: LmsWeights, v: LmsWeights) => row[0] * v[0] + row[1] * v[1] + row[2] * v[2];
  const channelStep = (row: LmsWeights) => {
    const f = dot(row, value) - 1;
    const f1 = dot(row, first);
    const f2 = dot(row, second);
    const u = f1 / (f1 * f1 - 0.5 * f * f2);
    return u >= 0 ? -f * u : UNUSABLE_STEP;
  };
  t += Math.min(channelStep(RED_ROW), channelStep(GREEN_ROW), channelStep(BLUE_ROW));
  return t;
}

/** A smooth estimate of the cusp, kept below the true one. */
function midSaturation(a: number, b: number): { S: number; T: number } {
  const S =
    0.11516993 +
    1 /
      (7.4477897 +
        4.1590124 * b +
        a *
          (-2.19557347 +
            1.75198401 * b +
            a * (-2.13704948 - 10.02301043 * b + a * (-4.24894561 + 5.38770819 * b + 4.69891013 * a))));
  const T =
    0.11239642 +
    1 /
      (1.6132032 -
        0.68124379 * b +
        a *
          (0.40370612 +
            0.90148123 * b +
            a * (-0.27087943 + 0.6122399 * b + a * (0.00299215 - 0.45399568 * b - 0.14661872 * a))));
  return { S, T };
}

interface ChromaBounds {
  C0: number;
  Cmid: number;
  Cmax: number;
}

function chromaBounds(L: number, a: number, b: number): ChromaBounds {
  const cusp = findCusp(a, b);
  const Cmax = gamutIntersection(a, b, L, 1, L, cusp);
  const maxS = cusp.C / cusp.L;
  const maxT = cusp.C / (1 - cusp.L);
  // Compensates for the curved part of the gamut.
  const k = Cmax / Math.min(L * maxS, (1 - L) * maxT);

  const mid = midSaturation(a, b);
  const midA = L * mid.S;
  const midB = (1 - L) * mid.T;
  const Cmid = 0.9 * k * Math.sqrt(Math.sqrt(1 / (1 / midA ** 4 + 1 / midB ** 4)));

  const zeroA = L * 0.4;
  const zeroB = (1 - L) * 0.8;
  const C0 = Math.sqrt(1 / (1 / (zeroA * zeroA) + 1 / (zeroB * zeroB)));
  return { C0, Cmid, Cmax };
}

const MID = 0.8;
const MID_INVERSE = 1.25;

export function oklabToOkhsl(L: number, a: number, b: number): Okhsl {
  const C = Math.sqrt(a * a + b * b);
  const l = toe(L);
  // Greys and the extremes of lightness have no meaningful hue.
  if (C < 1e-7 || L >= 1 - 1e-7 || L <= 1e-7) return { h: 0, s: 0, l };

  const unitA = a / C;
  const unitB = b / C;
  const h = 0.5 + (0.5 * Math.atan2(-b, -a)) / Math.PI;
  const { C0, Cmid, Cmax } = chromaBounds(L, unitA, unitB);
  let s: number;
  if (C < Cmid) {
    const k1 = MID * C0;
    const k2 = 1 - k1 / Cmid;
    s = (C / (k1 + k2 * C)) * MID;
  } else {
    const k1 = ((1 - MID) * Cmid * Cmid * MID_INVERSE * MID_INVERSE) / C0;
    const k2 = 1 - k1 / (Cmax - Cmid);
    const denominator = k1 + k2 * (C - Cmid);
    // Saturation grows without bound as the chroma nears the pole of this
    // curve, far outside sRGB; past the pole the formula would turn negative
    // and a caller's clamp would grey the colour instead of saturating it.
    s = denominator > 0 ? MID + ((1 - MID) * (C - Cmid)) / denominator : Infinity;
  }
  return { h, s, l };
}

export function okhslToOklab(h: number, s: number, l: number): Oklab {
  if (l >= 1 - 1e-9) return [1, 0, 0];
  if (l <= 1e-9) return [0, 0, 0];
  const L = toeInverse(l);
  if (s <= 1e-9) return [L, 0, 0];

  const unitA = Math.cos(2 * Math.PI * h);
  const unitB = Math.sin(2 * Math.PI * h);
  const { C0, Cmid, Cmax } = chromaBounds(L, unitA, unitB);
  let C: number;
  if (s < MID) {
    const t = MID_INVERSE * s;
    const k1 = MID * C0;
    const k2 = 1 - k1 / Cmid;
    C = (t * k1) / (1 - k2 * t);
  } else {
    const t = (s - MID) / (1 - MID);
    const k1 = ((1 - MID) * Cmid * Cmid * MID_INVERSE * MID_INVERSE) / C0;
    const k2 = 1 - k1 / (Cmax - Cmid);
    C = Cmid + (t * k1) / (1 - k2 * t);
  }
  return [L, C * unitA, C * unitB];
}
