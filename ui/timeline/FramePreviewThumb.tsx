import { memo, useEffect, useRef } from 'react';
import type { SampledPicture } from '../core/raster/sampledFrame';
import { wholeDeviceRatio } from '../layers/thumbnailRaster';
import { inNextTaskBatch } from './nextTaskBatch';
import { framePreviewSize } from './timelineGeometry';

export interface FramePreviewThumbProps {
  frameId: string;
  framePreview: (frameId: string, longest: number) => SampledPicture;
  width: number;
  height: number;
  /** Changes whenever the document may have changed, so the preview is asked again. */
  revision: unknown;
}

/**
 * A frame's picture in the preview row, at most the box's device pixels on its longer side (a
 * smaller canvas enlarged by the page, never smoothed): a large canvas costs the preview's size,
 * not its own. It is drawn in the batch of work after the present task, with the row's other
 * previews, so building the row never holds up the first paint; it is skipped when the picture is
 * the very one drawn last.
 */
export const FramePreviewThumb = memo(function FramePreviewThumb({ frameId, framePreview, width, height, revision }: FramePreviewThumbProps) {
  const canvasRef = useRef<HTMLCanvasElement>(null);
  const drawn = useRef<SampledPicture | null>(null);
  useEffect(() => {
    return inNextTaskBatch(() => {
      const canvas = canvasRef.current;
      const picture = framePreview(frameId, framePreviewSize * wholeDeviceRatio(window.devicePixelRatio));
      if (!canvas || picture === drawn.current || picture.rgba.length !== picture.width * picture.height * 4) return;
      drawn.current = picture;
      canvas.width = picture.width;
      canvas.height = picture.height;
      const { rgba } = picture;
      canvas.getContext('2d')?.putImageData(new ImageData(new Uint8ClampedArray(rgba.buffer as ArrayBuffer, rgba.byteOffset, rgba.length), picture.width, picture.height), 0, 0);
    });
  }, [frameId, framePreview, width, height, revision]);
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
