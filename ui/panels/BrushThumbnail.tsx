import { useEffect, useRef } from 'react';
import type { CustomBrush } from '../editor/brushPreferences';

/** The shown size of a w × h brush in a box: whole-number scales while it fits, else shrunk to fit. */
export function thumbnailSize(w: number, h: number, box: number): { width: number; height: number } {
  const longest = Math.max(w, h);
  const scale = longest <= box ? Math.max(1, Math.floor(box / longest)) : box / longest;
  return { width: Math.max(1, Math.round(w * scale)), height: Math.max(1, Math.round(h * scale)) };
}

/** A custom brush's cells painted one pixel each and shown enlarged without smoothing. */
export function BrushThumbnail({ brush, box }: { brush: CustomBrush; box: number }) {
  const canvasRef = useRef<HTMLCanvasElement>(null);
  useEffect(() => {
    const context = canvasRef.current?.getContext('2d');
    if (!context) return;
    context.clearRect(0, 0, brush.w, brush.h);
    brush.cells.forEach((cell, index) => {
      if (cell === null) return;
      context.fillStyle = cell;
      context.fillRect(index % brush.w, Math.floor(index / brush.w), 1, 1);
    });
  }, [brush]);
  const { width, height } = thumbnailSize(brush.w, brush.h, box);
  return (
    <canvas ref={canvasRef} width={brush.w} height={brush.h} style={{ width, height, imageRendering: 'pixelated' }} aria-hidden="true" />
  );
}
