// A sound asset: its length and format, sample access, and clips made by scripts whose samples
// come from a reader callback when the audio system asks for them.
using System;
using System.Runtime.CompilerServices;

namespace TarneEngine
{
    public sealed class AudioClip : Object
    {
        public delegate void PCMReaderCallback(float[] data);
        public delegate void PCMSetPositionCallback(int position);

        private PCMReaderCallback m_PCMReaderCallback;
        private PCMSetPositionCallback m_PCMSetPositionCallback;

        public extern float length { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public extern int samples { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public extern int channels { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public extern int frequency { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public extern bool isReadyToPlay { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void GetData(float[] data, int offsetSamples);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void SetData(float[] data, int offsetSamples);

        public static AudioClip Create(string name, int lengthSamples, int channels, int frequency, bool _3D, bool stream)
        {
            return Create(name, lengthSamples, channels, frequency, _3D, stream, null, null);
        }

        public static AudioClip Create(string name, int lengthSamples, int channels, int frequency, bool _3D, bool stream,
                                       PCMReaderCallback pcmreadercallback)
        {
            return Create(name, lengthSamples, channels, frequency, _3D, stream, pcmreadercallback, null);
        }

        // The callbacks are attached before the native clip is made: making it may already read.
        public static AudioClip Create(string name, int lengthSamples, int channels, int frequency, bool _3D, bool stream,
                                       PCMReaderCallback pcmreadercallback, PCMSetPositionCallback pcmsetpositioncallback)
        {
            if (name == null)
                throw new NullReferenceException();
            AudioClip clip = Construct_Internal();
            if (pcmreadercallback != null)
                clip.OnAudioRead += pcmreadercallback;
            if (pcmsetpositioncallback != null)
                clip.OnAudioSetPosition += pcmsetpositioncallback;
            clip.Init_Internal(name, lengthSamples, channels, frequency, _3D, stream);
            return clip;
        }

        private event PCMReaderCallback OnAudioRead
        {
            add { m_PCMReaderCallback = (PCMReaderCallback)Delegate.Combine(m_PCMReaderCallback, value); }
            remove { m_PCMReaderCallback = (PCMReaderCallback)Delegate.Remove(m_PCMReaderCallback, value); }
        }

        private event PCMSetPositionCallback OnAudioSetPosition
        {
            add { m_PCMSetPositionCallback = (PCMSetPositionCallback)Delegate.Combine(m_PCMSetPositionCallback, value); }
            remove { m_PCMSetPositionCallback = (PCMSetPositionCallback)Delegate.Remove(m_PCMSetPositionCallback, value); }
        }

        // Called by the native side by name, from the audio system's threads.
        private void InvokePCMReaderCallback_Internal(float[] data)
        {
            if (m_PCMReaderCallback != null)
                m_PCMReaderCallback(data);
        }

        private void InvokePCMSetPositionCallback_Internal(int position)
        {
            if (m_PCMSetPositionCallback != null)
                m_PCMSetPositionCallback(position);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern AudioClip Construct_Internal();
        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void Init_Internal(string name, int lengthSamples, int channels, int frequency, bool _3D, bool stream);
    }
}
