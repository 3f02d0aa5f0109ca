import { useState } from 'react';
import type { EditorApi } from '../editor/editorApi';
import type { UiTextTable } from '../resources/uiTextCatalog';
import { ModeBarButton, ModeBarGroup, ModeBarReadout } from '../stage/ModeBar';
import { ConfirmModeBar } from './ConfirmModeBar';
import { TransformModeBar, type CelRange } from './TransformModeBar';
import type { CanvasResizeSession } from './useCanvasResizeSession';
import type { FrameOrderSession } from './useFrameOrderSession';
import type { SessionFlows } from './useSessionFlows';
import { WaveModeBar } from './WaveModeBar';

export interface SessionModeBarsProps {
  editor: EditorApi;
  text: UiTextTable;
  flows: SessionFlows;
  resize: CanvasResizeSession;
  frameOrder: FrameOrderSession;
  /** The timeline's cel range, for the transform bar's keyframe button. */
  celRange?: CelRange | null;
  /** The underlay's bar while it is being adjusted. */
  underlayBar?: React.ReactNode;
}

/** The bars of the sessions that are open, at the bottom of the stage, in a fixed order. */
export function SessionModeBars({ editor, text, flows, resize, frameOrder, celRange, underlayBar }: SessionModeBarsProps) {
  const [inbetweenCount, setInbetweenCount] = useState(4);
  const path = editor.pathSession;
  const wave = editor.waveSession;
  const { resizeDraft } = resize;
  const { frameOrderDraft } = frameOrder;
  const orderFrameNumber = frameOrderDraft ? editor.frames.findIndex((frame) => frame.id === frameOrderDraft.frameId) + 1 : 0;
  return (
    <>
      {editor.transformKind !== null && (
        <TransformModeBar
          editor={editor}
          text={text}
          onApply={flows.commitTransform}
          onCancel={flows.dismissTransform}
          onSave={flows.saveDeformer}
          inbetweenCount={inbetweenCount}
          onInbetweenCountChange={setInbetweenCount}
          celRange={celRange}
          onKeyframe={() => celRange && flows.keyframeFromTransform(celRange.layerIds[0], celRange.frameIds)}
        />
      )}
      {underlayBar}
      {wave && (
        <WaveModeBar
          text={text}
          wave={wave.wave}
          onChange={(patch) => editor.updateWaveSession(patch)}
          onApply={flows.applyWave}
          onCancel={() => editor.cancelWaveSession()}
        />
      )}
      {path && (
        <ConfirmModeBar
          text={text}
          mode={text['bar.modePath']}
          session="path"
          applyDisabled={path.points.length < 2}
          onApply={flows.applyPath}
          onCancel={() => editor.cancelPathSession()}
        >
          <ModeBarGroup>
            <ModeBarButton variant="toggle" active={path.smooth} title={text['path.smoothHint']} onClick={() => editor.setPathSmooth(!path.smooth)}>
              {text['path.smooth']}
            </ModeBarButton>
            <ModeBarButton variant="toggle" active={path.closed} title={text['path.closedHint']} onClick={() => editor.setPathClosed(!path.closed)}>
              {text['path.closed']}
            </ModeBarButton>
          </ModeBarGroup>
        </ConfirmModeBar>
      )}
      {resizeDraft && (
        <ConfirmModeBar
          text={text}
          mode={text['bar.modeResize']}
          session="resize"
          onApply={resize.applyCanvasResize}
          onCancel={resize.cancelCanvasResize}
        >
          <ModeBarGroup>
            <ModeBarReadout items={[[text['resize.newSize'], `${resizeDraft.x1 - resizeDraft.x0} × ${resizeDraft.y1 - resizeDraft.y0}`]]} />
          </ModeBarGroup>
        </ConfirmModeBar>
      )}
      {frameOrderDraft && (
        <ConfirmModeBar
          text={text}
          mode={text['bar.modeFrameOrder']}
          session="frame-order"
          onApply={frameOrder.applyFrameOrder}
          onCancel={frameOrder.cancelFrameOrder}
        >
          <ModeBarGroup>
            <ModeBarReadout items={[[text['frameOrder.from'], String(orderFrameNumber).padStart(2, '0')]]} />
          </ModeBarGroup>
        </ConfirmModeBar>
      )}
    </>
  );
}
