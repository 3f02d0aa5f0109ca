import type { PlacedReference } from '../core/document/floatingViews';

type Size = { width: number; height: number };

const finite = (value: unknown): value is number => typeof value === 'number' && Number.isFinite(value);

/**
 * Where an agent's reference picture lies: its own scale when above 0, else fitted into the
 * canvas; its own position, else centred; its opacity held to 0.05..1 (0.5 when not given).
 */
export function referencePlacement(args: Readonly<Record<string, unknown>>, canvas: Size, image: Size): PlacedReference {
  const scale = finite(args.scale) && args.scale > 0 ? args.scale : Math.min(canvas.width / image.width, canvas.height / image.height);
  return {
    x: finite(args.x) ? args.x : (canvas.width - image.width * scale) / 2,
    y: finite(args.y) ? args.y : (canvas.height - image.height * scale) / 2,
    scale,
    opacity: finite(args.opacity) ? Math.min(1, Math.max(0.05, args.opacity)) : 0.5,
    above: args.above === true,
    desaturate: args.desaturate === true,
    visible: true,
  };
}

/** The placement that fits a picture (turned `rot` quarter turns) into the canvas, centred, half strength. */
export function fittedPlacement(canvas: Size, image: Size, rot: number): PlacedReference {
  const turned = rot % 2 === 1 ? { width: image.height, height: image.width } : image;
  const scale = Math.min(canvas.width / turned.width, canvas.height / turned.height);
  return {
    x: (canvas.width - turned.width * scale) / 2,
    y: (canvas.height - turned.height * scale) / 2,
    scale,
    opacity: 0.5,
    above: false,
    desaturate: false,
    visible: true,
  };
}
