import { memo, useEffect, useRef } from 'react';
import { inNextTaskBatch } from './nextTaskBatch';
import { framePreviewSize } from './timelineGeometry';

export interface FramePreviewThumbProps {
  frameId: string;
  frameComposite: (frameId: string) => Uint8Array;
  width: number;
  height: number;
  /** Changes whenever the document may have changed, so the composite is asked again. */
  revision: unknown;
}

/**
 * A frame's composite in the preview row. It is drawn in the batch of work after the present task,
 * with the row's other previews, so building the row never holds up the first paint; it is skipped
 * when the composite is the very buffer drawn last.
 */
export const FramePreviewThumb = memo(function FramePreviewThumb({ frameId, frameComposite, width, height, revision }: FramePreviewThumbProps) {
  const canvasRef = useRef<HTMLCanvasElement>(null);
  const drawn = useRef<Uint8Array | null>(null);
  useEffect(() => {
    return inNextTaskBatch(() => {
      const canvas = canvasRef.current;
      const pixels = frameComposite(frameId);
      if (!canvas || pixels === drawn.current || pixels.length !== width * height * 4) return;
      drawn.current = pixels;
      const scale = Math.max(1, Math.floor(framePreviewSize / Math.max(width, height)));
      const source = new ImageData(new Uint8ClampedArray(pixels), width, height);
      canvas.width = width * scale;
      canvas.height = height * scale;
      const context = canvas.getContext('2d');
      if (!context) return;
      if (scale === 1) {
        context.putImageData(source, 0, 0);
        return;
      }
      const staging = new OffscreenCanvas(width, height);
      staging.getContext('2d')?.putImageData(source, 0, 0);
      context.imageSmoothingEnabled = false;
      context.clearRect(0, 0, canvas.width, canvas.height);
      context.drawImage(staging, 0, 0, canvas.width, canvas.height);
    });
  }, [frameId, frameComposite, width, height, revision]);
  const longer = Math.max(width, height, 1);
  return (
    <span className="checker" style={{ display: 'inline-flex', width: framePreviewSize, height: framePreviewSize, alignItems: 'center', justifyContent: 'center', overflow: 'hidden' }}>
      <canvas
        ref={canvasRef}
        style={{
          width: (width * framePreviewSize) / longer,
          height: (height * framePreviewSize) / longer,
          maxWidth: framePreviewSize,
          maxHeight: framePreviewSize,
          imageRendering: 'pixelated',
        }}
      />
    </span>
  );
});
