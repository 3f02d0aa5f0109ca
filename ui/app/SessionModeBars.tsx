import { useState } from 'react';
import type { EditorApi } from '../editor/editorApi';
import type { UiTextTable } from '../resources/uiTextCatalog';
import { TransformModeBar, type CelRange } from './TransformModeBar';
import type { SessionFlows } from './useSessionFlows';

export interface SessionModeBarsProps {
  editor: EditorApi;
  text: UiTextTable;
  flows: SessionFlows;
  celRange?: CelRange | null;
}

/** The bars of the sessions that are open, at the bottom of the stage, in a fixed order. */
export function SessionModeBars({ editor, text, flows, celRange }: SessionModeBarsProps) {
  const [inbetweenCount, setInbetweenCount] = useState(4);
  return (
    <>
      {editor.transformKind !== null && (
        <TransformModeBar
          editor={editor}
          text={text}
          onApply={flows.commitTransform}
          onCancel={flows.dismissTransform}
          inbetweenCount={inbetweenCount}
          onInbetweenCountChange={setInbetweenCount}
          celRange={celRange}
        />
      )}
    </>
  );
}
